// What the text viewer shows of a file: capped so that its layout stays quick.

#include <gtest/gtest.h>

#include "platform/text.h"

namespace zw {
namespace {

TEST(ViewerText, LongFilesAndLinesAreCutVisibly) {
    const std::string longLine(3 * kViewerLineChars, '7');
    const std::string big(kViewerBytes + 5000, 'x');
    struct Case {
        std::string head;
        std::size_t size;
        std::string expectedStart;
        bool cut, lineMark, fileNote;
    };
    const Case cases[] = {
        {"1 2 3 4 5 6\r\n7 8 9\r\n", 19, "1 2 3 4 5 6\r\n7 8 9\r\n", false, false, false},
        {"Gl\xFC"
         "ck\n",
         5, "Glück\n", false, false, false},  // Windows-1252
        {"Glück\n", 7, "Glück\n", false, false, false},
        {longLine + "\n1 2 3\n", longLine.size() + 7, std::string(kViewerLineChars, '7'), true,
         true, false},
        {big.substr(0, kViewerBytes + 1), big.size(), "xxx", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head.substr(0, 20));
        bool cut = false;
        const std::string shown = viewerText(c.head, c.size, &cut);
        EXPECT_EQ(shown.rfind(c.expectedStart, 0), 0u);
        EXPECT_EQ(cut, c.cut);
        EXPECT_EQ(shown.find(kViewerLineCut) != std::string::npos, c.lineMark);
        EXPECT_EQ(shown.find("länger als 1 MB") != std::string::npos, c.fileNote);
        EXPECT_LE(shown.size(), kViewerBytes + 200);
    }
    // A later short line survives a cut long one.
    EXPECT_NE(viewerText(longLine + "\n1 2 3\n", 0).find("\n1 2 3\n"), std::string::npos);
}

TEST(ViewerText, ACutNeverSplitsACharacter) {
    std::string head;
    while (head.size() < kViewerBytes - 1) head += head.size() % 100 == 99 ? '\n' : 'a';
    head.resize(kViewerBytes - 1);
    head += "ü";  // its second byte lies beyond the first megabyte
    head += "rest";
    const std::string shown = viewerText(head, head.size());
    EXPECT_EQ(shown.find("Ã"), std::string::npos);  // not read as Windows-1252
    EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace zw
