// The MS-NRBF class codec: the progress record byte for byte, round trips, what a
// standard writer may emit, a table of malformed messages and random damage.
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The full name as stored in the record. Readers ask for Tidelines alone, the part before the
// first comma.
const char* const kLibrary = "Tidelines, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The progress file for idLevel 0, playerLevel 1, randomLevels false.
Bytes defaultProgressFile() {
    const char* hex =
        "00 01 00 00 00 ff ff ff ff 01 00 00 00 00 00 00 00 0c 02 00 00 00 40 54 69 64 65 6c 69 "
        "6e 65 73 2c 20 56 65 72 73 69 6f 6e 3d 30 2e 30 2e 30 2e 30 2c 20 43 75 6c 74 75 72 65 "
        "3d 6e 65 75 74 72 61 6c 2c 20 50 75 62 6c 69 63 4b 65 79 54 6f 6b 65 6e 3d 6e 75 6c 6c "
        "05 01 00 00 00 04 44 61 74 61 03 00 00 00 07 69 64 4c 65 76 65 6c 0b 70 6c 61 79 65 72 "
        "4c 65 76 65 6c 0c 72 61 6e 64 6f 6d 4c 65 76 65 6c 73 00 00 00 08 08 01 02 00 00 00 00 "
        "00 00 00 01 00 00 00 00 0b";
    std::istringstream in(hex);
    Bytes bytes;
    // Extracting into a byte type would read single characters, so the numbers go through an
    // unsigned and are narrowed afterwards.
    unsigned value = 0;
    // Stops when the text runs out, and would also stop early at a mistyped token; the size check
    // in the first test catches that.
    while (in >> std::hex >> value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// The argument types decide the stored types: std::int32_t becomes Int32 and bool becomes Boolean.
// A wider integer would be written as another type and change the bytes.
NrbfClass progress(std::int32_t idLevel, std::int32_t playerLevel, bool randomLevels) {
    NrbfClass c;
    c.libraryName = kLibrary;
    c.className = "Data";
    c.members = {
        {"idLevel", idLevel}, {"playerLevel", playerLevel}, {"randomLevels", randomLevels}};
    return c;
}

// A message assembled field by field, so that each case below changes one thing of
// an otherwise valid progress file. The defaults give the 154-byte vector.
struct Message {
    // kind, type and value are independent raw data, and nothing checks that they agree. That is
    // what lets a case build a member that contradicts itself.
    struct Member {
        std::string name;
        std::uint8_t kind = 0; // Primitive
        std::uint8_t type = 8; // Int32
        Bytes value;
    };
    struct Library {
        std::int32_t id;
        std::string name;
    };

    // headerType, classType and endType change just the one type byte. The fields after it keep
    // their layout, so a case does not shift anything else.
    std::uint8_t headerType = 0;
    std::int32_t rootId = 1;
    std::int32_t headerId = -1;
    std::int32_t major = 1;
    std::int32_t minor = 0;
    std::vector<Library> libraries = {{2, kLibrary}};
    std::uint8_t classType = 5;
    // Must equal rootId for the message to be accepted, so a case that changes one on purpose
    // leaves the other alone.
    std::int32_t objectId = 1;
    std::string className = "Data";
    std::vector<Member> members = {{"idLevel", 0, 8, {0, 0, 0, 0}},
                                   {"playerLevel", 0, 8, {1, 0, 0, 0}},
                                   {"randomLevels", 0, 1, {0}}};
    // Has to match the id of one of the libraries above.
    std::int32_t classLibraryId = 2;
    std::uint8_t endType = 11;
    Bytes trailing;

    // Writes the fields in file order. The members are not stored one after another: the names of
    // all come first, then the kinds, the types, the library id and last the values. With the
    // defaults the header takes bytes 0 to 16, so the library record starts at 17, its name length
    // at 22 and the class name length at 92.
    Bytes bytes() const {
        Bytes out;
        auto int32 = [&](std::int32_t v) {
            for (int i = 0; i < 4; ++i) {
                // Lowest byte first. The cast to unsigned makes the shift well defined for
                // negative numbers: -1 gives ff ff ff ff and 2 gives 02 00 00 00.
                out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
            }
        };
        // The length goes in front in groups of 7 bits, lowest first, with the high bit set while
        // more follow. 64 is the single byte 40; 300 is ac 02, since 300 = 2 * 128 + 44 and 44
        // with the high bit is ac. The loop runs at least once, so an empty name still writes a
        // zero length.
        auto string = [&](const std::string& s) {
            auto n = static_cast<std::uint32_t>(s.size());
            do {
                auto low = static_cast<std::uint8_t>(n & 0x7f);
                n >>= 7;
                out.push_back(n != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
            } while (n != 0);
            out.insert(out.end(), s.begin(), s.end());
        };
        out.push_back(headerType);
        int32(rootId);
        int32(headerId);
        int32(major);
        int32(minor);
        for (const Library& library : libraries) {
            out.push_back(12);
            int32(library.id);
            string(library.name);
        }
        out.push_back(classType);
        int32(objectId);
        string(className);
        // Taken from the vector, so it always agrees with the names that follow. A wrong count has
        // to be patched into the finished bytes.
        int32(static_cast<std::int32_t>(members.size()));
        for (const Member& m : members) {
            string(m.name);
        }
        for (const Member& m : members) {
            out.push_back(m.kind);
        }
        for (const Member& m : members) {
            out.push_back(m.type);
        }
        int32(classLibraryId);
        for (const Member& m : members) {
            out.insert(out.end(), m.value.begin(), m.value.end());
        }
        out.push_back(endType);
        out.insert(out.end(), trailing.begin(), trailing.end());
        return out;
    }
};

// Takes the left side by value and appends to that copy, so the caller's message stays as it was.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Result<NrbfClass> readProgress(const Bytes& bytes) {
    // readClass also demands this library and class, whereas read takes whatever class the message
    // holds.
    return NrbfReader::readClass(bytes, "Tidelines", "Data");
}

} // namespace

TEST(NrbfTest, DefaultProgressRecordIsExactlyTheKnownBytes) {
    Bytes expected = defaultProgressFile();
    // Checked first, so that a slip in the hex text is reported as such and not as a fault of the
    // writer.
    ASSERT_EQ(expected.size(), 154u);
    // The writer and the test's own builder are each held against the same fixed bytes, so an
    // error shared by writer and reader cannot hide behind a round trip.
    EXPECT_EQ(NrbfWriter::write(progress(0, 1, false)), expected);
    EXPECT_EQ(Message{}.bytes(), expected) << "the test's message builder drifted";
}

TEST(NrbfTest, KnownBytesReadAsTheDefaults) {
    auto read = readProgress(defaultProgressFile());
    ASSERT_TRUE(read) << read.error();
    // The full name is kept as read; the short name is derived from it.
    EXPECT_EQ(read->libraryName, kLibrary);
    EXPECT_EQ(read->libraryShortName(), "Tidelines");
    EXPECT_EQ(read->className, "Data");
    EXPECT_EQ(read->get<std::int32_t>("idLevel").value(), 0);
    EXPECT_EQ(read->get<std::int32_t>("playerLevel").value(), 1);
    EXPECT_EQ(read->get<bool>("randomLevels").value(), false);
}

TEST(NrbfTest, ProgressRoundTripsThroughEdgeValues) {
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t idLevel, playerLevel;
        bool randomLevels;
    } cases[] = {{0, 1, false}, {7, 42, true}, {-1, 0, true}, {lo, hi, false}, {hi, lo, true}};
    for (const Case& c : cases) {
        Bytes bytes = NrbfWriter::write(progress(c.idLevel, c.playerLevel, c.randomLevels));
        // The integers and the boolean have fixed widths, so no value may change the size.
        EXPECT_EQ(bytes.size(), 154u);
        auto read = readProgress(bytes);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->get<std::int32_t>("idLevel").value(), c.idLevel);
        EXPECT_EQ(read->get<std::int32_t>("playerLevel").value(), c.playerLevel);
        EXPECT_EQ(read->get<bool>("randomLevels").value(), c.randomLevels);
    }
}

TEST(NrbfTest, EveryPrimitiveTypeAndLongNamesRoundTrip) {
    NrbfClass c;
    c.libraryName = std::string(300, 'L'); // a two-byte length prefix
    c.className = "Everything";
    // Each value is given in its exact type, because that type is part of what is stored. Most sit
    // at an end of their range, and -0.25 is exact in binary so that equality holds. One length
    // byte reaches 127 and two reach 16383, which is why 300 takes two and 20000 takes three.
    c.members = {
        {"b", true},
        {"u8", std::uint8_t{255}},
        {"i8", std::int8_t{-128}},
        {"i16", std::int16_t{-32768}},
        {"u16", std::uint16_t{65535}},
        {"i32", std::int32_t{-123456789}},
        {"u32", std::uint32_t{4000000000u}},
        {"i64", std::numeric_limits<std::int64_t>::min()},
        {"u64", std::numeric_limits<std::uint64_t>::max()},
        {"f", -0.25f},
        {"d", 1e300},
        {std::string(20000, 'n'), std::int32_t{5}}, // a three-byte length prefix
    };
    Bytes bytes = NrbfWriter::write(c);
    auto read = NrbfReader::read(bytes);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->libraryName, c.libraryName);
    EXPECT_EQ(read->className, c.className);
    // An ASSERT, because the loop below indexes both lists with one counter.
    ASSERT_EQ(read->members.size(), c.members.size());
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        EXPECT_EQ(read->members[i].name, c.members[i].name);
        EXPECT_EQ(read->members[i].value, c.members[i].value) << c.members[i].name;
    }
    // Writing the result again must give the same bytes, so the order of the members and their
    // types have survived as well.
    EXPECT_EQ(NrbfWriter::write(*read), bytes);
}

TEST(NrbfTest, GetNamesTheMissingOrMistypedMember) {
    NrbfClass c = progress(3, 4, true);
    // The value 1 would fit an Int32, yet get() refuses it: the stored type must match and no
    // conversion is tried.
    c.members.push_back({"big", std::int64_t{1}});
    EXPECT_EQ(c.get<std::int32_t>("nothing").error(), "the member 'nothing' is missing");
    EXPECT_EQ(c.get<std::int32_t>("randomLevels").error(),
              "the member 'randomLevels' is Boolean, not Int32");
    EXPECT_EQ(c.get<std::int32_t>("big").error(), "the member 'big' is Int64, not Int32");
    EXPECT_EQ(c.get<std::int64_t>("big").value(), 1);
}

// What a standard writer may produce for the same record, and other versions of the
// same library: all read to the same values.
TEST(NrbfTest, AcceptsWhatStandardWritersProduce) {
    struct Case {
        const char* what;
        Message message;
    };
    std::vector<Case> cases;
    {
        Message m;
        // Here and in the cases below idLevel is 4, playerLevel is 9 and randomLevels is true.
        // They differ from the defaults and from each other, so a lookup by position instead of by
        // name would show.
        m.members = {{"randomLevels", 0, 1, {1}},
                     {"playerLevel", 0, 8, {9, 0, 0, 0}},
                     {"idLevel", 0, 8, {4, 0, 0, 0}}};
        cases.push_back({"members in another order", m});
    }
    {
        Message m;
        // The extra member has 8 bytes of value. The reader must step over exactly those, or
        // playerLevel after it would be read from the wrong place.
        m.members = {{"randomLevels", 0, 1, {1}},
                     {"idLevel", 0, 8, {4, 0, 0, 0}},
                     {"extra", 0, 9, {1, 2, 3, 4, 5, 6, 7, 8}},
                     {"playerLevel", 0, 8, {9, 0, 0, 0}}};
        cases.push_back({"another primitive member between them", m});
    }
    {
        Message m;
        m.members = {{"idLevel", 0, 8, {4, 0, 0, 0}},
                     {"playerLevel", 0, 8, {9, 0, 0, 0}},
                     {"randomLevels", 0, 1, {1}}};
        // The class belongs to the second library record, so the reader has to look the library up
        // by id and not take the first one.
        m.libraries = {{3, "mscorlib, Version=4.0.0.0"}, {5, kLibrary}};
        m.classLibraryId = 5;
        // Both are changed together, because the class is accepted as the root only when the two
        // are equal.
        m.rootId = m.objectId = 7;
        m.headerId = 0;
        cases.push_back({"another library first, other ids", m});
    }
    {
        Message m;
        m.members = {{"idLevel", 0, 8, {4, 0, 0, 0}},
                     {"playerLevel", 0, 8, {9, 0, 0, 0}},
                     {"randomLevels", 0, 1, {1}}};
        // Just the part before the first comma has to match, so a different version passes.
        m.libraries = {{2, "Tidelines, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null"}};
        cases.push_back({"another version of the library", m});
    }
    {
        Message m;
        m.members = {{"idLevel", 0, 8, {4, 0, 0, 0}},
                     {"playerLevel", 0, 8, {9, 0, 0, 0}},
                     {"randomLevels", 0, 1, {1}}};
        // With no comma in it, the whole name is the short name.
        m.libraries = {{2, "Tidelines"}};
        cases.push_back({"the library by its simple name", m});
    }
    for (const Case& c : cases) {
        auto read = readProgress(c.message.bytes());
        ASSERT_TRUE(read) << c.what << ": " << read.error();
        EXPECT_EQ(read->get<std::int32_t>("idLevel").value(), 4) << c.what;
        EXPECT_EQ(read->get<std::int32_t>("playerLevel").value(), 9) << c.what;
        EXPECT_EQ(read->get<bool>("randomLevels").value(), true) << c.what;
    }
}

TEST(NrbfTest, EveryTruncationIsRefused) {
    Bytes full = defaultProgressFile();
    // Covers each length from 0 to 153; the full 154 bytes are the valid file.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        auto read = NrbfReader::read(cut);
        ASSERT_FALSE(read) << "a file cut to " << n << " bytes was accepted";
        // The reason has to say that data ran out. Any other wording would mean that a cut file
        // was taken for a different defect. Both words occur because a missing field and a
        // declared size too big for the rest are reported differently.
        bool saysCut = read.error().find("ends") != std::string::npos ||
                       read.error().find("remain") != std::string::npos;
        EXPECT_TRUE(saysCut) << n << ": " << read.error();
    }
}

TEST(NrbfTest, MalformedMessagesAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason; // a part of the message
    };
    // Starts from a fresh valid message each time and applies one change, so the expected reason
    // can come from nothing else in the bytes.
    auto with = [](auto change) {
        Message m;
        change(m);
        return m.bytes();
    };
    // Also cut and doubled in the table. Its first 17 bytes are the header alone: one type byte
    // and four integers of 4 bytes.
    Bytes valid = defaultProgressFile();
    // Overwrites bytes in place, for the lengths and counts that the builder works out itself. The
    // offsets follow from the layout: 22 is the library name length after 17 + 1 + 4 bytes, 92 the
    // class name length after 64 bytes of name and 5 more, and 97 the member count after the 4
    // letters of Data.
    auto patched = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes b = valid;
        // at() rather than an iterator copy: a patch past the end fails loudly.
        for (std::uint8_t byte : bytes) {
            b.at(at++) = byte;
        }
        return b;
    };
    // Some reasons are side effects of the layout. With a member count of 2, the length byte 12 of
    // randomLevels is taken for a member kind, hence kind 12. The prefix ff 01 means 127 + 1 * 128
    // = 255 bytes. The huge count must be held against the remaining bytes before anything is
    // allocated for it. In the last row the quote is escaped as well, because messages put names
    // between quotes.
    const Case cases[] = {
        {"not a header", with([](Message& m) { m.headerType = 1; }),
         "expected the serialization header record (type 0) at byte 0, found record type 1 "
         "(ClassWithId)"},
        {"version 2.0", with([](Message& m) { m.major = 2; }), "the format version is 2.0"},
        {"no root", with([](Message& m) { m.rootId = 0; }), "no root object"},
        {"a string record for the library", with([](Message& m) {
             // Without libraries the class record moves up to byte 17, so its changed type is the
             // first thing after the header.
             m.libraries.clear();
             m.classType = 6;
         }),
         "record type 6 (BinaryObjectString) at byte 17"},
        {"a system class", with([](Message& m) { m.classType = 4; }),
         "record type 4 (SystemClassWithMembersAndTypes)"},
        {"a class without member types", with([](Message& m) { m.classType = 3; }),
         "record type 3 (ClassWithMembers)"},
        {"no object at all", Bytes(valid.begin(), valid.begin() + 17) + Bytes{11},
         "the message ends at byte 17 before any object"},
        {"library id 0", with([](Message& m) {
             // Both ids change together, so the class still refers to a declared library and the
             // id itself is the one defect left.
             m.libraries[0].id = 0;
             m.classLibraryId = 0;
         }),
         "has the id 0, which is not positive"},
        {"library id repeated", with([](Message& m) {
             // The name differs but the id does not, and it would then be unclear which library
             // the class means.
             m.libraries.push_back({2, "Other"});
         }),
         "repeats the id 2"},
        {"undeclared library", with([](Message& m) { m.classLibraryId = 7; }),
         "names the library id 7, which no library record declares"},
        {"object id not the root", with([](Message& m) { m.objectId = 5; }),
         "has the object id 5, not the root id 1"},
        {"another class", with([](Message& m) { m.className = "Date"; }),
         "the class is 'Date', not 'Data'"},
        {"a namespaced class", with([](Message& m) { m.className = "game.Data"; }),
         "the class is 'game.Data', not 'Data'"},
        {"another library",
         with([](Message& m) { m.libraries[0].name = "Assembly-CSharp, Version=0.0.0.0"; }),
         "is defined in the library 'Assembly-CSharp, Version=0.0.0.0', not in 'Tidelines'"},
        {"a library that only starts the same",
         with([](Message& m) { m.libraries[0].name = "TidelinesExtra"; }), "not in 'Tidelines'"},
        {"huge member count", patched(97, {0xff, 0xff, 0xff, 0x7f}),
         "the member count at byte 97 is 2147483647, more than the remaining"},
        {"negative member count", patched(97, {0xff, 0xff, 0xff, 0xff}), "is negative (-1)"},
        {"member count short by one", patched(97, {2, 0, 0, 0}),
         "is of kind 12 (unknown); only primitive members are read"},
        {"library name longer than the file", patched(22, {0xff, 0x01}),
         "the library name at byte 22 declares 255 bytes but only"},
        {"library name length over 5 bytes", patched(22, {0xff, 0xff, 0xff, 0xff, 0xff}),
         "is over 2147483647 bytes"},
        {"class name longer than the file", patched(92, {0x7f}),
         "the class name at byte 92 declares 127 bytes"},
        {"a string member", with([](Message& m) { m.members[0].kind = 1; }),
         "the member 'idLevel' at byte 134 is of kind 1 (String)"},
        {"a class member", with([](Message& m) { m.members[2].kind = 4; }),
         "the member 'randomLevels' at byte 136 is of kind 4 (Class)"},
        {"a primitive of type String", with([](Message& m) { m.members[1].type = 18; }),
         "the member 'playerLevel' at byte 138 has the type 18 (String), which is not read"},
        {"a Decimal", with([](Message& m) { m.members[2].type = 5; }), "has the type 5 (Decimal)"},
        {"an unknown type", with([](Message& m) { m.members[0].type = 99; }),
         "has the type 99 (unknown)"},
        {"a boolean of 2", with([](Message& m) { m.members[2].value = {2}; }),
         "the value of 'randomLevels' at byte 152 is 2, which is not a boolean"},
        {"a member named twice", with([](Message& m) { m.members[1].name = "idLevel"; }),
         "the member 'idLevel' appears twice"},
        {"no message end", with([](Message& m) { m.endType = 10; }),
         "expected the message end record (type 11) at byte 153, found record type 10 "
         "(ObjectNull)"},
        {"bytes after the end", with([](Message& m) { m.trailing = {0}; }),
         "1 unexpected bytes follow the message end"},
        {"a second message after the end", valid + valid, "154 unexpected bytes follow"},
        {"odd bytes in a name are quoted",
         with([](Message& m) { m.className = std::string("D\x01'\xff", 4); }),
         "the class is 'D\\x01\\x27\\xff', not 'Data'"},
    };
    for (const Case& c : cases) {
        auto read = readProgress(c.bytes);
        // An ASSERT, because error() is read next and needs a failed result.
        ASSERT_FALSE(read) << c.what << " was accepted";
        EXPECT_NE(read.error().find(c.reason), std::string::npos)
            << c.what << ": the message is \"" << read.error() << "\"";
    }
}

// Random damage to the valid file: any outcome but a crash, an out-of-bounds read
// (ASan) or an empty reason is fine, and whatever is accepted writes back the same.
TEST(NrbfTest, RandomDamageNeverCrashes) {
    const Bytes valid = defaultProgressFile();
    // A fixed seed, so a failing round comes back when the test is run again with the same
    // standard library.
    std::mt19937 random(20240611u);
    // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap around to the largest size.
    auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Values with a meaning in the format: the class, end and library record types 5, 11 and 12,
    // and 7f and 80 on either side of the continuation bit of a length.
    const std::uint8_t interesting[] = {0x00, 0x01, 0x05, 0x0b, 0x0c, 0x7f, 0x80, 0xff};
    int accepted = 0;
    for (int round = 0; round < 30000; ++round) {
        Bytes b = valid;
        int changes = 1 + static_cast<int>(below(4));
        // One to four changes are made in turn. A cut or an erase can empty the message, and the
        // next change would then call below(0), so the loop ends there.
        for (int i = 0; i < changes && !b.empty(); ++i) {
            switch (below(5)) {
            case 0:
                b[below(b.size())] = static_cast<std::uint8_t>(below(256));
                break;
            case 1:
                b[below(b.size())] = interesting[below(std::size(interesting))];
                break;
            case 2:
                // The new size is below the old one, so this cuts off at least one byte and
                // possibly the whole message.
                b.resize(below(b.size()));
                break;
            case 3:
                // The + 1 allows insertion at the very end, after the last byte.
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(below(b.size() + 1)),
                         static_cast<std::uint8_t>(below(256)));
                break;
            default:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(below(b.size())));
                break;
            }
        }
        auto read = NrbfReader::read(b);
        // Both entry points see the same bytes. What read refuses, readClass must refuse too; the
        // reverse is not asked, since a damaged class name can still be a readable message.
        auto progressRead = readProgress(b);
        if (!read) {
            ASSERT_FALSE(read.error().empty());
            ASSERT_FALSE(progressRead);
            continue;
        }
        ++accepted;
        // The rewrite is not compared with the damaged input. The demand is that it can be read
        // and that writing it once more changes nothing.
        Bytes again = NrbfWriter::write(*read);
        auto reread = NrbfReader::read(again);
        ASSERT_TRUE(reread) << reread.error();
        ASSERT_EQ(NrbfWriter::write(*reread), again);
    }
    // Changing only a value byte keeps the file valid, so some rounds must pass.
    EXPECT_GT(accepted, 0);
}

TEST(NrbfTest, RandomBytesNeverCrash) {
    std::mt19937 random(7u);
    for (int round = 0; round < 5000; ++round) {
        // Sizes from 0 to 300 include the empty message and reach past the 154 bytes of a real
        // one.
        Bytes b(std::uniform_int_distribution<std::size_t>(0, 300)(random));
        for (auto& byte : b) {
            // The generator gives 32 bits and the cast keeps the low 8.
            byte = static_cast<std::uint8_t>(random());
        }
        if (!b.empty() && round % 2 == 0) {
            b[0] = 0; // get past the first check half of the time
        }
        auto read = NrbfReader::read(b);
        // Either outcome will do, but a refusal has to come with a reason.
        EXPECT_TRUE(read || !read.error().empty());
    }
}
