// The picture's own line breaking (diagram/layout.h: wrappedLines).
#include <vector>

#include "diagram/layout.h"
#include "placement.h"
#include "text/utf8.h"

namespace diagram {

namespace {

bool breaksAfter(char32_t point)
{
    return point == U'，' || point == U'；' || point == U'。' || point == U'：' || point == U'、'
        || point == U'）';
}

std::string encode(const std::vector<char32_t>& points, std::size_t from, std::size_t to)
{
    std::string utf8;
    for (std::size_t i = from; i < to; ++i)
        text::appendUtf8(utf8, points[i]);
    return utf8;
}

}  // namespace

std::vector<std::string> wrappedLines(const std::string& text, double width)
{
    const std::vector<char32_t> points = text::codePoints(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < points.size()) {
        double used = 0;
        std::size_t end = start, lastBreak = start;
        while (end < points.size() && (end == start || used + characterWidth(points[end]) <= width)) {
            if (points[end] == U'（' && end > start)
                lastBreak = end;
            used += characterWidth(points[end]);
            if (breaksAfter(points[end]))
                lastBreak = end + 1;
            ++end;
        }
        if (end < points.size() && lastBreak > start)
            end = lastBreak;
        std::size_t shownEnd = end;
        while (shownEnd > start && points[shownEnd - 1] == U' ')
            --shownEnd;
        lines.push_back(encode(points, start, shownEnd));
        start = end;
        while (start < points.size() && points[start] == U' ')
            ++start;
    }
    return lines;
}

}  // namespace diagram
