#pragma once
// The 图示 picture as SVG, written from one answer by the layout in
// diagram/layout.h: plain SVG 1.1 that Qt SVG (SVG Tiny) renders as well as a browser,
// with no font metrics (text-anchor places labels) and no clipping or nested viewports.
// Each picture is a group with its own <title> and <desc> (role img), and every other
// word is a <text>, so a screen reader reads the page's copy; the desktop window shows
// the words on its own labels.

#include <string>

#include "diagram/layout.h"

namespace diagram {

// The whole picture: the date and how it is seen, the cautions, a column per satellite
// (its compass rose and its feed seen from behind, with their words) and the dish seen
// from behind with the second feed, to scale (or an offset dish's side view alone).
std::string svg(const calculator::Answer& answer, const Options& options = {}, const Extras& extras = {});
std::string svg(const Layout& layout, const Options& options = {});

// sideView: an offset dish's face for the main satellite alone, after the upper 计算.
enum class Panel { mainRose, mainFeed, offsetRose, offsetFeed, dish, sideView };

// One picture alone as a whole document (its side by side units, with its title and
// description); empty when the calculation has no such picture.
std::string panelSvg(const Layout& layout, Panel panel, const Options& options = {});

}  // namespace diagram
