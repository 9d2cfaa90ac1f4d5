#pragma once
// The polar mount seen from the side (calculator/mount_answer.h): the horizon, the axis at
// the modified mount's elevation, the plane square to it (dashed), the beam at motor 0
// δ below that plane toward the meridian's satellite, and a key under the horizon. Angles
// drawn true. Seen from the east in the north (south on the left), from the west in the
// south, so that the axis always rises to the right. Plain SVG as diagram/svg.h writes it,
// 360 units wide, text 15 units: 15 px at 360 px. Shown narrower (Options::widthPx, the
// page's picture on a phone) it is laid out in fewer units, down to 300, so that the
// text stays at Options::minTextPx (14 px from 280 px up).

#include <string>

#include "calculator/mount_answer.h"
#include "diagram/words.h"

namespace diagram {

inline constexpr double kMountViewWidth = 360;
inline constexpr double kMountViewNarrowest = 300;
inline constexpr double kMountViewHeight = 300;
inline constexpr double kMountViewFontSize = 15;

// The words of the picture: its title, the labels drawn, and the key's lines.
struct MountViewWords {
    std::string title;  // "极轴座侧视（从东面看）"
    std::string axis = "极轴", beam = "波束", horizon = "地平线";
    std::string left, right;  // "南", "北" (swapped in the south)
    std::vector<std::string> key;
};
MountViewWords mountViewWords(const calculator::MountAnswer& answer);

// The whole document; its <desc> holds the answer's lines.
std::string mountSideViewSvg(const calculator::MountAnswer& answer, const Options& options = {});

}  // namespace diagram
