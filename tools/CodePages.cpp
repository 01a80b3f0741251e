/*
 * Serves the name lookup and the list of supported numbers from one fixed table. Its declared size
 * of 37 must match the rows: one row too many does not compile, and one too few leaves an entry of
 * 0 with an empty name that both functions would report.
 */
#include "tools/CodePages.h"

#include <array>
#include <utility>

namespace {

// Fixed-width Unicode forms are named with their byte order so iconv writes no byte-order mark.
constexpr std::array<std::pair<int, std::string_view>, 37> kCodePages{{
    {65001, "UTF-8"},      {1200, "UTF-16LE"},    {1201, "UTF-16BE"},     {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},   {20127, "ASCII"},      {936, "CP936"},         {54936, "GB18030"},
    {20936, "GB2312"},     {950, "CP950"},        {932, "CP932"},         {949, "CP949"},
    {51932, "EUC-JP"},     {51949, "EUC-KR"},     {50220, "ISO-2022-JP"}, {437, "CP437"},
    {866, "CP866"},        {874, "CP874"},        {1250, "CP1250"},       {1251, "CP1251"},
    {1252, "CP1252"},      {1253, "CP1253"},      {1254, "CP1254"},       {1255, "CP1255"},
    {1256, "CP1256"},      {1257, "CP1257"},      {1258, "CP1258"},       {20866, "KOI8-R"},
    {21866, "KOI8-U"},     {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},  {28595, "ISO-8859-5"},
    {28597, "ISO-8859-7"}, {28599, "ISO-8859-9"}, {28605, "ISO-8859-15"}, {10000, "MACINTOSH"},
    {20932, "EUC-JP-MS"},
}};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run. An unknown
// number gives nullopt.
std::optional<std::string_view> CodePages::IconvName(int codePage) {
    for (const auto& [number, name] : kCodePages)
        if (number == codePage) return name;
    return std::nullopt;
}

// Numbers come in table order, 65001 first, not sorted.
std::vector<int> CodePages::Supported() {
    std::vector<int> numbers;
    for (const auto& entry : kCodePages) numbers.push_back(entry.first);
    return numbers;
}
