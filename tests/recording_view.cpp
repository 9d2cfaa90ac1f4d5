#include "recording_view.h"

using window::Field;

RecordingView::RecordingView()
{
    for (const auto& spec : window::kFieldSpecs) {
        const bool holdsText = spec.kind != window::FieldKind::Button && spec.kind != window::FieldKind::RadioButton;
        texts[index(spec.field)] = holdsText ? std::string(spec.initialText) : std::string();
        colours[index(spec.field)] = spec.initialColour;
        enables[index(spec.field)] = spec.initiallyEnabled;
    }
}

std::string RecordingView::text(Field field) const { return texts[index(field)]; }

void RecordingView::setText(Field field, std::string_view text)
{
    texts[index(field)] = std::string(text);
    log.push_back(std::string(window::fieldName(field)) + "=" + std::string(text));
}

void RecordingView::setColour(Field field, window::FieldColour colour)
{
    colours[index(field)] = colour;
    log.push_back("colour " + std::string(window::fieldName(field)));
}

void RecordingView::setEnabled(Field field, bool enabled)
{
    enables[index(field)] = enabled;
    log.push_back("enabled " + std::string(window::fieldName(field)));
}

void RecordingView::showInformation(std::string_view text) { log.push_back("information:" + std::string(text)); }
void RecordingView::showError(std::string_view text) { log.push_back("error:" + std::string(text)); }
void RecordingView::alertSound() { log.push_back("alert"); }
void RecordingView::showAboutBox() { log.push_back("about"); }

void RecordingView::type(Field field, std::string_view text) { texts[index(field)] = std::string(text); }

void RecordingView::clickRadio(Field button, window::SdiMainActions& actions)
{
    const bool isWeizhi = button == Field::RB_weizhi;
    if (isWeizhi == weizhiChecked)
        return;
    weizhiChecked = isWeizhi;
    if (isWeizhi)
        actions.jiaojuweizhi();
    else
        actions.jiaojuyizhi();
}

std::vector<std::string> RecordingView::writtenFields() const
{
    std::vector<std::string> names;
    for (const auto& entry : log) {
        const auto equals = entry.find('=');
        if (equals != std::string::npos && entry.find(' ') > equals && entry.find(':') > equals)
            names.push_back(entry.substr(0, equals));
    }
    return names;
}
