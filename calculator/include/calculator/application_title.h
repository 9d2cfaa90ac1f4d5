#pragma once

#include <string>
#include <string_view>

namespace calculator {

// The caption of every message box: the executable's file name without its folder,
// cut at its first ".", every character after the first lower-cased (ASCII letters;
// other characters stay as they are).
std::string applicationTitle(std::string_view executablePath);

}  // namespace calculator
