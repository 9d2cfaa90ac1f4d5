#pragma once
// The phone page's own sentences, which the window has no place for: the place line's
// prompt before a lookup (the window's kAddressPrompt names its 栏 and 回车), one line of
// help for each technical term the page shows, and the notes on parts out of date.
// Written into the page when the site is built (tools/site/write-page-words.mjs, through
// the engine's pageWordsJson), so that they show before the engine has loaded; the page
// finds each by its key in a data-words attribute.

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
};

}  // namespace calculator
