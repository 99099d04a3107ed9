// Control characters XML does not allow cost only their own character, wherever they stand in
// the answer's bytes; every other byte is kept as it is.
#include "web/AllowedControls.h"

#include <QList>
#include <gtest/gtest.h>

namespace kestrin {
namespace {

// Every byte below 0x20, at every place of a run of text long enough to be looked at eight
// bytes at a time, among plain letters, UTF-8 letters (bytes of 0x80 and above) and the
// controls XML allows.
TEST(AllowedControlsTest, EachDisallowedByteIsReplacedWhereverItStands)
{
    const QList<QByteArray> fillers{
        QByteArray(40, 'a'), QByteArray("\xC3\xA8\xE2\x82\xAC").repeated(8),
        QByteArray("\t\r\n ").repeated(10), QByteArray("\x7F\x80\xFF ").repeated(10)};
    for (const QByteArray& filler : fillers) {
        // Left alone: no disallowed byte in it.
        EXPECT_EQ(WithAllowedControlsOnly(filler), filler);
        for (int byte = 0x01; byte < 0x20; ++byte) {
            if (byte == '\t' || byte == '\n' || byte == '\r')
                continue;
            for (qsizetype at = 0; at <= filler.size(); ++at) {
                QByteArray bytes = filler;
                bytes.insert(at, char(byte));
                QByteArray expected = filler;
                expected.insert(at, "&#xFFFD;");
                ASSERT_EQ(WithAllowedControlsOnly(bytes), expected)
                    << "byte " << byte << " at " << at << " among " << filler.toHex().constData();
            }
        }
    }
}

TEST(AllowedControlsTest, BytesOfUtf16AndTextsAreTreatedAsTheirCharacters)
{
    // Zero bytes: the characters of a UTF-16 answer, whose bytes below 0x20 are no controls.
    const QByteArray utf16("<\0A\0\x01\0>\0", 8);
    EXPECT_EQ(WithAllowedControlsOnly(utf16), utf16);
    EXPECT_EQ(WithAllowedControlsOnly(QStringLiteral("a\x1B[2Jb\tc\n")),
              QString::fromUtf16(u"a\uFFFD[2Jb\tc\n"));
    EXPECT_EQ(WithAllowedControlsOnly(QByteArray("a\x1B[2Jb")), QByteArray("a&#xFFFD;[2Jb"));
}

} // namespace
} // namespace kestrin
