#pragma once
// The characters GBK encodes, as glibc's converter encodes them; the table is generated
// (tools/gbk-lengths) so that the byte length needs no converter at run time.

#include <cstdint>
#include <span>

namespace calculator::gbk {

struct CodePointRange {
    std::uint32_t first, last;
    std::uint8_t length;  // GBK bytes of each character in the range; 0: dropped
};

// Ascending, not overlapping.
std::span<const CodePointRange> codePointRanges();

}  // namespace calculator::gbk
