/*
 * Tests the room mapping. It covers the fixed 41-character list line, the hotel choice entry,
 * matching a stored room type code among the type entries, and saving and removing rooms keyed by
 * identifier and level. It also checks that the type list keeps only classes C and A. Pure
 * formatting is tested without a store, and the store cases use the shared fixture.
 */
#include "mapping/RoomsMapping.h"

#include "mapping/MappingFixture.h"
#include "store/KestrinTables.h"

using namespace kestrin;

namespace {

// The values must follow the order of the four field names.
Record roomsRow(const QString& id, const QString& description, int level, const QString& tamsa)
{
    return Record(1,
                  {QStringLiteral("RoomsId"), QStringLiteral("DesRooms"),
                   QStringLiteral("RoomsLevel"), QStringLiteral("TamsaRooms")},
                  {id, description, level, tamsa});
}

struct LineCase
{
    const char* name;
    Record row;
    QString line;
};

class RoomsMappingTest : public test::MappingFixture
{
};

} // namespace

TEST(RoomsListLineTest, ColumnsStayInPlace)
{
    // Traced from the expected lines: the identifier is trimmed, cut to 10 and right-aligned, and
    // the description is cut or padded to 20. The level is right-aligned in 2 characters at
    // position 32, and the tamsa is trimmed, cut to 6 and right-aligned. Single blanks separate
    // the fields, giving 10+1+20+1+2+1+6 = 41.
    const QList<LineCase> cases{
        {"fits", roomsRow(u" DBL "_qs, u"Doppia"_qs, 1, u" DS"_qs),
         u"       DBL Doppia                1     DS"_qs},
        {"fresh from the room list", roomsRow(u"SGL"_qs, u"Singola"_qs, 3, u" "_qs),
         u"       SGL Singola               3       "_qs},
        {"long values are cut",
         roomsRow(u"1234567890ABC"_qs, u"Camera doppia con vista mare"_qs, 12, u"SUPERIOR"_qs),
         u"1234567890 Camera doppia con vi 12 SUPERI"_qs},
    };
    for (const LineCase& c : cases) {
        const RoomsListEntry entry = RoomsListLine(c.row);
        EXPECT_EQ(entry.line, c.line) << c.name;
        EXPECT_EQ(entry.line.size(), 41) << c.name;
        EXPECT_EQ(entry.line.mid(32, 2).trimmed().toInt(), c.row.integer(u"RoomsLevel"_qs))
            << c.name;
    }
    // The entry keeps what the line cuts.
    EXPECT_EQ(RoomsListLine(cases[2].row).RoomsId, u"1234567890ABC"_qs);
    EXPECT_EQ(RoomsListLine(cases[2].row).DesRooms, u"Camera doppia con vista mare"_qs);
}

TEST(RoomsListLineTest, HotelChoiceAndRoomTypeMatch)
{
    // The hotel identifier is trimmed, right-aligned in 10 characters and followed by " ATTIVO".
    // An empty identifier is expected not to name a hotel.
    EXPECT_EQ(HotelChoiceEntry(u" H42 "_qs), u"       H42 ATTIVO"_qs);
    EXPECT_TRUE(HotelChoiceNamesHotel(HotelChoiceEntry(u"H42"_qs)));
    EXPECT_FALSE(HotelChoiceNamesHotel(HotelChoiceEntry(QString())));

    // The match compares the code part with blanks removed and returns the last index that
    // matches. It returns -1 when nothing matches or the code is blank.
    const QStringList types{u"DB     Doppia"_qs, u"DS     Doppia sup"_qs, u"D S    Vecchia"_qs};
    EXPECT_EQ(LastRoomTypeEntry(types, u"  DS"_qs), 2); // "D S" without blanks is "DS" too
    EXPECT_EQ(LastRoomTypeEntry(types, u"DB"_qs), 0);
    EXPECT_EQ(LastRoomTypeEntry(types, u"XX"_qs), -1);
    EXPECT_EQ(LastRoomTypeEntry(types, u"      "_qs), -1);
}

TEST_F(RoomsMappingTest, SaveAddsALevelEditsAndRemoves)
{
    addRoom(u"DBL"_qs, 1, u"Doppia standard"_qs, u" "_qs);
    addRoom(u"APT"_qs, 1, u"Appartamento"_qs, u"AP"_qs);

    // The first call uses a new level, 2, and adds a row. The second call targets the existing
    // level 1 and takes its tamsa, DB, from the code of the chosen type entry.
    SaveRoomsRow(session(), u"DBL"_qs, u"Doppia standard"_qs, 2, u"DS     Doppia sup"_qs);
    SaveRoomsRow(session(), u"DBL"_qs, u"Doppia standard"_qs, 1, u"DB     Doppia"_qs);

    QStringList lines;
    for (const RoomsListEntry& entry : LoadRoomsList(session()))
        lines.append(entry.line);
    // The list is expected ordered by identifier, then by level.
    EXPECT_EQ(lines, QStringList({u"       APT Appartamento          1     AP"_qs,
                                  u"       DBL Doppia standard       1     DB"_qs,
                                  u"       DBL Doppia standard       2     DS"_qs}));
    // Level 1 was edited in place: it keeps the identifier of the hotel it came with.
    const auto level1 = session().findFirst(
        tables::Rooms, Criteria().eq(u"RoomsId"_qs, u"DBL"_qs).eq(u"RoomsLevel"_qs, 1));
    ASSERT_TRUE(level1);
    EXPECT_EQ(level1->text(u"HotelId"_qs), u"H1"_qs);
    EXPECT_EQ(RoomDescription(session(), u"DBL"_qs), u"Doppia standard"_qs);

    // Removing a row that is already gone reports false.
    EXPECT_TRUE(RemoveRoomsRow(session(), u"DBL"_qs, 2));
    EXPECT_FALSE(RemoveRoomsRow(session(), u"DBL"_qs, 2));
    EXPECT_EQ(rows(tables::Rooms).size(), 2);
}

TEST_F(RoomsMappingTest, RoomTypesOfClassesCAndAByCode)
{
    // CO is class S and is left out. " AP" is expected trimmed, and the entries are ordered by
    // code.
    addRoomType(u"SU"_qs, u"Suite"_qs, u"C"_qs);
    addRoomType(u"CO"_qs, u"Sala riunioni"_qs, u"S"_qs);
    addRoomType(u" AP"_qs, u"Appartamento"_qs, u"A"_qs);
    EXPECT_EQ(RoomTypeEntries(session()),
              QStringList({u"AP     Appartamento"_qs, u"SU     Suite"_qs}));
}
