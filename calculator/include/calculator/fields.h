#pragma once
// The main window's fields: the program's whole state. Every input and result is a
// named field holding text; the actions talk to each other only through these texts.

#include <array>
#include <string_view>

namespace calculator {

enum class Field {
    ComboBox1,        // main satellite selector: a catalogue row chosen, or a longitude typed
    zhuxingjingdu,    // main satellite longitude, degrees east, as text (hidden)
    bendijingdu,      // station longitude, degrees east, or a place name to look up
    bendiweidu,       // station latitude, degrees north
    address,          // label: the lookup prompt, then the place found or not found
    fangweijiao,      // main satellite azimuth, from south, east positive (result)
    yangjiao,         // main satellite elevation (result)
    jihuajiao,        // main satellite polarisation angle, clockwise positive (result)
    ComboBox2,        // offset satellite selector: a catalogue row chosen, or a longitude typed
    pianxingjingdu,   // offset satellite longitude, degrees east, as text (hidden)
    fangweijiao2,     // offset satellite azimuth (result)
    yangjiao2,        // offset satellite elevation (result)
    jihuajiao2,       // offset satellite polarisation angle (result)
    tianxiankoujing,  // dish diameter
    tianxianshendu,   // dish depth
    tianxianjiaoju,   // dish focal length: typed when known, written back when derived
    RB_weizhi,        // focal length unknown: derived from diameter and depth
    RB_yizhi,         // focal length known: typed
    liangxingjiajiao, // angle between the two satellites, seen from the station (result)
    shuangjiaojuli,   // distance between the two feeds (result)
    pianjiaopingyi,   // horizontal shift of the second feed (result)
    pianjiaochuiyi,   // vertical shift of the second feed, up positive (result)
    ListBox1,         // hidden list holding the gazetteer rows
    dxjs,             // upper 计算 button: the main satellite's look angles
    sxjs,             // lower 计算 button: both satellites and the second feed
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::sxjs) + 1;

enum class FieldKind {
    EditableDropDown,
    HiddenText,
    Text,
    Label,
    ReadOnlyText,  // disabled, button-face colour; only the actions write it
    RadioButton,
    HiddenList,
    Button,
};

enum class FieldColour {
    Window,      // the system window colour
    ButtonFace,  // the system button-face colour
    Fuchsia,     // RGB 255, 0, 255
    Red,         // RGB 255, 0, 0
};

struct FieldSpec {
    Field field;
    std::string_view name;
    FieldKind kind;
    std::string_view initialText;  // or caption for buttons and radio buttons
    FieldColour initialColour;
    bool initiallyEnabled;
};

inline constexpr std::string_view kAddressPrompt = "本地经度栏中输入县市名并回车";

// Every field in its initial state, in the order of Field.
inline constexpr std::array<FieldSpec, kFieldCount> kFieldSpecs = {{
    {Field::ComboBox1, "ComboBox1", FieldKind::EditableDropDown, "", FieldColour::Window, true},
    {Field::zhuxingjingdu, "zhuxingjingdu", FieldKind::HiddenText, "", FieldColour::Window, true},
    {Field::bendijingdu, "bendijingdu", FieldKind::Text, "", FieldColour::Window, true},
    {Field::bendiweidu, "bendiweidu", FieldKind::Text, "", FieldColour::Window, true},
    {Field::address, "address", FieldKind::Label, kAddressPrompt, FieldColour::ButtonFace, true},
    {Field::fangweijiao, "fangweijiao", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::yangjiao, "yangjiao", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::jihuajiao, "jihuajiao", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::ComboBox2, "ComboBox2", FieldKind::EditableDropDown, "", FieldColour::Window, true},
    {Field::pianxingjingdu, "pianxingjingdu", FieldKind::HiddenText, "", FieldColour::Window, true},
    {Field::fangweijiao2, "fangweijiao2", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::yangjiao2, "yangjiao2", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::jihuajiao2, "jihuajiao2", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::tianxiankoujing, "tianxiankoujing", FieldKind::Text, "", FieldColour::Window, true},
    {Field::tianxianshendu, "tianxianshendu", FieldKind::Text, "", FieldColour::Window, true},
    {Field::tianxianjiaoju, "tianxianjiaoju", FieldKind::Text, "", FieldColour::ButtonFace, false},
    {Field::RB_weizhi, "RB_weizhi", FieldKind::RadioButton, "未知", FieldColour::ButtonFace, true},
    {Field::RB_yizhi, "RB_yizhi", FieldKind::RadioButton, "已知", FieldColour::ButtonFace, true},
    {Field::liangxingjiajiao, "liangxingjiajiao", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::shuangjiaojuli, "shuangjiaojuli", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::pianjiaopingyi, "pianjiaopingyi", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::pianjiaochuiyi, "pianjiaochuiyi", FieldKind::ReadOnlyText, "", FieldColour::ButtonFace, false},
    {Field::ListBox1, "ListBox1", FieldKind::HiddenList, "", FieldColour::Window, true},
    {Field::dxjs, "dxjs", FieldKind::Button, "计算", FieldColour::ButtonFace, true},
    {Field::sxjs, "sxjs", FieldKind::Button, "计算", FieldColour::ButtonFace, true},
}};

// RB_weizhi is checked at start.
inline constexpr Field kInitiallyCheckedRadioButton = Field::RB_weizhi;

constexpr const FieldSpec& fieldSpec(Field field) { return kFieldSpecs[static_cast<std::size_t>(field)]; }
constexpr std::string_view fieldName(Field field) { return fieldSpec(field).name; }

}  // namespace calculator
