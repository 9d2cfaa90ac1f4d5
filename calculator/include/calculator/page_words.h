#pragma once
// The phone page's own sentences, which the window has no place for: the place line's
// prompt before a lookup (the window's kAddressPrompt names its 栏 and 回车), one line of
// help for each technical term the page shows, the notes on parts out of date, and what
// the page's script says as its state changes (loading, locating, the phone's sensors).
// Written into the page when the site is built (tools/site/write-page-words.mjs, through
// the engine's pageWordsJson), so that they show before the engine has loaded; the page
// finds each by its key in a data-words attribute (the script's in #page-words).

#include <array>
#include <string_view>

namespace calculator {

struct PageWord {
    std::string_view key;
    std::string_view text;
};

inline constexpr std::array kPageWords{
    PageWord{"address_prompt", "键入县市名后按“查询”（或键盘上的搜索键），这里显示找到的城市。"},
    PageWord{"stale", "输入已改，请重新计算"},
    PageWord{"pair_stale", "偏星这几项是上一次“计算双星”的结果，已过时：请再按“计算双星”。"},
    PageWord{"sun_diameter_stale", "下面的日凌日期还不是按这个口径算的。"},
    PageWord{"offset_dish_note",
             "偏馈天线：经典公式的双焦距离、偏焦平移和垂移只适用于正馈天线，第二个高频头的位置见“装锅”。"},
    PageWord{"focus_to_centre", "焦点到锅心的距离"},
    PageWord{"sheet_focus_to_centre", "偏馈角和焦点到锅心的距离"},
    PageWord{"help_focal_length", "母抛物面焦距 f：偏馈锅是一个大抛物面上切下的一块，f 是这个大抛物面的焦距，见厂家资料。"},
    PageWord{"help_beam_deviation", "波束偏离因子：波束偏转的角度与高频头偏离锅轴的角度（从锅心看）之比，小于 1；锅越浅越接近 1。"},
    PageWord{"help_lnb_lo", "本振：高频头的本振频率（MHz），印在高频头上；接收机里的本振要设成同一个数。"},
    PageWord{"details", "详情"},
    // The camera view's states (camera.js).
    PageWord{"camera_still_works", "罗盘卡片的方位、仰角和手机罗盘照常可用。"},
    PageWord{"camera_insecure", "本页不是通过安全连接（https）打开的，浏览器不让它使用相机和方向传感器。"},
    PageWord{"camera_no_api", "本浏览器不能使用相机。"},
    PageWord{"camera_refused", "未获准使用相机：请在浏览器的网站设置里允许本页使用相机，再打开相机。"},
    PageWord{"camera_none", "本机没有可用的后置相机。"},
    PageWord{"camera_busy", "相机正被其他程序占用，请关掉它后再试。"},
    PageWord{"camera_failed", "相机无法启动。"},
    PageWord{"camera_no_sensor", "本机没有方向传感器：画面照常，但标记无法放到正确的位置。"},
    PageWord{"camera_not_absolute", "没有收到以北为准的方向读数：本机或本浏览器不能定向，标记无法放到正确的位置。"},
    PageWord{"camera_sensor_tap", "iPhone 须先允许本页使用方向传感器：请点“启用方向传感器”。"},
    PageWord{"camera_sensor_refused", "未获准使用方向传感器：标记无法放到正确的位置。"},
    PageWord{"camera_waiting", "正在等待方向传感器…"},
    PageWord{"camera_live", "把手机对着天空，标记是卫星应在的位置。"},
    PageWord{"camera_no_answer", "请先按“计算”。"},
    PageWord{"camera_sun_warning", "切勿直视太阳，也不要让相机长时间对着太阳。"},
    PageWord{"camera_sun_can_calibrate", "可按太阳校准罗盘："},
    PageWord{"camera_sun_down", "太阳在地平线下，现在不能按太阳校准。"},
    PageWord{"camera_sun_tap", "请在画面中点一下太阳的实际位置；或把太阳放在画面中心，按“太阳在画面中心”。"},
    PageWord{"camera_sun_cannot", "现在不能按太阳校准：太阳不在地平线上，或还没有方向读数。"},
    // Said by the page's script as the page's state changes (#page-words holds them).
    PageWord{"type_a_place", "请键入县市名，或填经纬度"},
    PageWord{"loading_tap", "正在载入…"},
    PageWord{"incomplete_input", "请把输入填完整。"},
    PageWord{"no_picture", "这次计算没有结果，没有图示。"},
    PageWord{"calculating", "正在计算…"},
    PageWord{"no_geolocation", "本浏览器不能定位。请键入县市名或经纬度。"},
    PageWord{"locating", "正在定位…"},
    PageWord{"position_refused", "未获准使用位置：经度、纬度保持不变。请键入县市名或经纬度。"},
    PageWord{"position_unavailable", "无法确定位置：经度、纬度保持不变。请键入县市名或经纬度。"},
    PageWord{"position_timeout", "定位超时：经度、纬度保持不变。请键入县市名或经纬度。"},
    PageWord{"position_failed", "定位失败：经度、纬度保持不变。请键入县市名或经纬度。"},
    PageWord{"compass_ok", "罗盘读数正常。"},
    PageWord{"after_calculation", "按“计算”后给出"},
    PageWord{"compass_no_sensor", "本机没有方向传感器，不能当罗盘用；其他功能照常。"},
    PageWord{"compass_refused", "未获准使用方向传感器，不能当罗盘用；其他功能照常。"},
    PageWord{"compass_waiting", "正在等待罗盘读数…"},
    PageWord{"compass_not_absolute", "没有收到以北为准的方向读数：本机或本浏览器不能当罗盘用；其他功能照常。"},
    PageWord{"calculate_first", "先按“计算”"},
    PageWord{"level_the_phone", "手机左右放正"},
    PageWord{"tilt_no_sensor", "本机没有方向传感器，不能量角；其他功能照常。"},
    PageWord{"tilt_refused", "未获准使用方向传感器，不能量角。"},
    PageWord{"tilt_waiting", "正在等待读数…"},
    PageWord{"axis_calculate_first", "先选“极轴座或马达”再按“计算”"},
    PageWord{"band_unchosen", "不选时按该星的波段和锅的大小选定，计算后在此说明。"},
    PageWord{"band_chosen_ku", "按你选的 Ku 波段。"},
    PageWord{"band_chosen_c", "按你选的 C 波段。"},
    PageWord{"guide_date_waiting", "按“计算”后，这里给出磁罗盘方位和所用的日期。"},
    PageWord{"picture_waiting", "按“计算”后，这里显示罗盘、高频头和锅后视图。"},
    PageWord{"forgotten_undoable", "已清除。片刻内可按“撤销”找回。"},
    PageWord{"forgotten", "已清除。"},
    PageWord{"restored", "已找回。"},
    PageWord{"ready", "可以计算了。"},
    PageWord{"engine_failed", "计算程序没能载入。请检查网络后重新打开本页；仍然不行，请在浏览器设置中清除本站数据，再打开本页。"},
    // In the folded 详情 below it, where the Worker gave no words of its own.
    PageWord{"engine_load_error", "计算程序载入失败"},
    PageWord{"engine_answer_unreadable", "计算程序的回答无法读取"},
};

}  // namespace calculator
