// The object saver through its public operations, in both storage kinds:
// load-or-create, loads in place, keys and file names, deletion, existence,
// the saving setter, and every failure told as one "Error: " warning.
#include "data/ObjectSaver.h"

#include "SaverFixture.h"
#include "engine/coin/Data.h"
#include "store/Data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using data::ObjectSaver;
using platform::LogCapture;
using platform::PreferenceStore;
using savertest::errorWarnings;
using savertest::fileText;
using savertest::stored;
using SaveType = ObjectSaver::SaveType;

namespace {

// Runs the saver against a fresh data directory and mostly checks the outcome by a second route,
// reading the preference entry or the file directly. Tests on the parameterized fixture run once
// for files and once for preferences, so both kinds must give the same text, answers and warnings.
// Crate and Item are records made for these tests and list their saved fields through a visitor.
// The plain tests at the end cover naming and failures of the file kind.
enum class Colour : std::int32_t { Red = 0, Blue = 5 };

// Has no kRecordTypeName because it is stored only inside a Crate; a key is built from that name,
// and an array element has no key of its own.
struct Item {
    std::string label;
    float weight = 0.0f;
    bool fragile = false;
    // Self is deduced, so the same list binds to a const record being written and to a mutable one
    // being loaded. The order of the calls is the order of the keys in the text.
    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("label", self.label);
        visit("weight", self.weight);
        visit("fragile", self.fragile);
    }
};

// An object record: an enumeration, an array of records, and a field that is not saved.
struct Crate {
    static constexpr std::string_view kRecordTypeName = "test.Crate";
    std::int32_t count = 0;
    Colour colour = Colour::Red;
    std::vector<Item> items;
    std::string note;
    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("count", self.count);
        visit("colour", self.colour);
        visit("items", self.items);
    }
};

using CoinData = engine::coin::Data;

class ObjectSaverTest : public ::testing::TestWithParam<SaveType> {
protected:
    SaveType kind() const { return GetParam(); }
    // What is stored for the record, read past the saver.
    template <class T> std::optional<std::string> storedText(std::string_view id) const {
        // T supplies the type name and id the rest of the key: engine::coin::Data with an empty id
        // gives engine.coin.Data, and for files that name plus .json. An absent record comes back
        // as nullopt, which compares unequal to every text.
        std::string key = ObjectSaver::RecordKey(T::kRecordTypeName, id);
        if (kind() == SaveType::Preferences) {
            return stored(key);
        }
        return fileText(dir.dataFolder() + key + ".json");
    }
    // Plants text directly, so a test can store damaged or partial records. It returns void
    // because ASSERT_TRUE needs that; a failed assertion leaves only this helper, not the calling
    // test.
    template <class T> void putText(std::string_view id, const std::string& text) const {
        std::string key = ObjectSaver::RecordKey(T::kRecordTypeName, id);
        if (kind() == SaveType::Preferences) {
            ASSERT_TRUE(PreferenceStore::shared().set(key, text).ok());
        } else {
            std::filesystem::create_directories(dir.dataFolder());
            ASSERT_TRUE(
                platform::FileStore::writeText(dir.dataFolder() + key + ".json", text).ok());
        }
    }

    // Being a fixture member, it is made before each test body and destroyed after it, which
    // closes the shared preference store and removes the files; no record passes from one test or
    // kind to the next.
    savertest::TempDataDir dir;
};

INSTANTIATE_TEST_SUITE_P(BothKinds, ObjectSaverTest,
                         ::testing::Values(SaveType::JSON, SaveType::Preferences),
                         [](const auto& info) {
                             return info.param == SaveType::JSON ? "Files" : "Preferences";
                         });

} // namespace

TEST_P(ObjectSaverTest, InitObjectStoresTheAuthoredRecordFirstAndLoadsItInALaterRun) {
    CoinData authored{250};
    ObjectSaver::InitObject(authored, kind(), "");
    EXPECT_EQ(authored.totalCoins, 250);
    EXPECT_EQ(storedText<CoinData>(""), R"({"totalCoins":250})");

    // A later run authors another value; the stored one wins.
    CoinData later{7};
    ObjectSaver::InitObject(later, kind(), "");
    EXPECT_EQ(later.totalCoins, 250);
    EXPECT_EQ(storedText<CoinData>(""), R"({"totalCoins":250})");
}

TEST_P(ObjectSaverTest, LoadOverwritesAValueRecordInTheCallersVariable) {
    putText<CoinData>("", R"({"totalCoins":1234})");
    CoinData record{5};
    EXPECT_TRUE(ObjectSaver::LoadObject(record, kind(), ""));
    EXPECT_EQ(record.totalCoins, 1234);
}

TEST_P(ObjectSaverTest, LoadReplacesAnArrayWithTheStoredLengthAndKeepsUnsavedFields) {
    putText<Crate>("north", R"({"count":3,"colour":5,"items":[{"label":"rope","weight":1.5}]})");
    Crate crate;
    crate.note = "kept";
    // Three elements against one stored: the size has to shrink to 1. The old first element is
    // fragile, so merging into it instead of building a new one would leave true behind.
    crate.items = {{"a", 1.0f, true}, {"b", 2.0f, true}, {"c", 3.0f, true}};
    EXPECT_TRUE(ObjectSaver::LoadObject(crate, kind(), "north"));
    EXPECT_EQ(crate.count, 3);
    EXPECT_EQ(crate.colour, Colour::Blue);
    ASSERT_EQ(crate.items.size(), 1u);
    EXPECT_EQ(crate.items[0].label, "rope");
    EXPECT_FLOAT_EQ(crate.items[0].weight, 1.5f);
    // A stored element is a new one: what its text does not name is the default.
    EXPECT_FALSE(crate.items[0].fragile);
    EXPECT_EQ(crate.note, "kept");
}

TEST_P(ObjectSaverTest, FieldsTheTextDoesNotNameKeepTheirValues) {
    // The key unknown matches no field and is passed over without failing the load. count and
    // items are absent, so 9 and the single element survive, while colour goes from 0 to 5.
    putText<Crate>("", R"({"colour":5,"unknown":[1,2]})");
    Crate crate;
    crate.count = 9;
    crate.items = {{"a", 1.0f, false}};
    EXPECT_TRUE(ObjectSaver::LoadObject(crate, kind(), ""));
    EXPECT_EQ(crate.count, 9);
    EXPECT_EQ(crate.colour, Colour::Blue);
    EXPECT_EQ(crate.items.size(), 1u);
}

TEST_P(ObjectSaverTest, RecordsAreTheirCompactJsonInDeclarationOrder) {
    // The expected text shows the encoding: enumerations as their numbers, whole floats with a
    // trailing .0, quotes escaped, no added spaces. Skiff is given no state and is stored as 2,
    // and the string handed to InitData appears nowhere.
    store::Data shop({store::ProductData("Sloop", 3000.0f, store::ProductState::Select),
                      store::ProductData("Skiff \"S\"", 1.5f)});
    shop.InitData("not saved");
    ASSERT_TRUE(ObjectSaver::SaveObject(shop, kind(), "Store name"));
    EXPECT_EQ(storedText<store::Data>("Store name"),
              R"({"_indexProduct":0,"_productDatas":[)"
              R"({"_productState":1,"_productName":"Sloop","_price":3000.0},)"
              R"({"_productState":2,"_productName":"Skiff \"S\"","_price":1.5}]})");

    Crate crate;
    // Widened to a double, 0.1f is about 0.100000001; the text must hold the short form 0.1, which
    // reads back as the same float.
    crate.items = {{"tenth", 0.1f, true}};
    ASSERT_TRUE(ObjectSaver::SaveObject(crate, kind(), ""));
    EXPECT_EQ(storedText<Crate>(""),
              R"({"count":0,"colour":0,"items":[{"label":"tenth","weight":0.1,"fragile":true}]})");
}

TEST_P(ObjectSaverTest, DeleteAnswersWhetherSomethingWasStoredAndLogsNothingForNothing) {
    LogCapture log;
    EXPECT_FALSE(ObjectSaver::DeleteObject<CoinData>(kind(), ""));
    EXPECT_TRUE(log.lines().empty());

    ASSERT_TRUE(ObjectSaver::SaveObject(CoinData{1}, kind(), ""));
    EXPECT_TRUE(ObjectSaver::ObjectExist<CoinData>(kind(), ""));
    EXPECT_TRUE(ObjectSaver::DeleteObject<CoinData>(kind(), ""));
    EXPECT_FALSE(ObjectSaver::ObjectExist<CoinData>(kind(), ""));
    EXPECT_FALSE(storedText<CoinData>("").has_value());
    EXPECT_FALSE(ObjectSaver::DeleteObject<CoinData>(kind(), ""));
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(ObjectSaverTest, TheSetterWritesNothingForAnEqualValueAndTheWholeRecordForANewOne) {
    Crate crate;
    crate.count = 4;
    // The new value 4 equals the field, so no write happens even though nothing is stored yet: the
    // comparison is with the variable, not with storage.
    ObjectSaver::OnModifyValue(crate, crate.count, 4, kind(), "");
    EXPECT_FALSE(ObjectSaver::ObjectExist<Crate>(kind(), ""));

    // Changed directly, which saves nothing by itself; the next setter call with a differing value
    // writes the whole record and so carries this array along with count 6.
    crate.items = {{"x", 2.0f, false}};
    ObjectSaver::OnModifyValue(crate, crate.count, 6, kind(), "");
    EXPECT_EQ(crate.count, 6);
    EXPECT_EQ(storedText<Crate>(""),
              R"({"count":6,"colour":0,"items":[{"label":"x","weight":2.0,"fragile":false}]})");

    // Equal again: the stored text (changed behind the saver's back) stays.
    putText<Crate>("", R"({"count":99})");
    ObjectSaver::OnModifyValue(crate, crate.count, 6, kind(), "");
    EXPECT_EQ(storedText<Crate>(""), R"({"count":99})");
}

TEST_P(ObjectSaverTest, AStoredTextThatCannotBeAppliedIsOneWarningAndAFalseAnswer) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Four ways to fail: text cut off, a string where a number belongs, 2^32, which does not fit
    // in 32 bits, and valid JSON whose top level is an array. The mentions string is what the
    // warning must contain to point at the cause.
    const Case cases[] = {
        {"{\"totalCoins\":", "line 1"},
        {"{\"totalCoins\":\"many\"}", "totalCoins"},
        {"{\"totalCoins\":4294967296}", "totalCoins"},
        {"[250]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        putText<CoinData>("", c.text);
        CoinData record{17};
        LogCapture log;
        EXPECT_FALSE(ObjectSaver::LoadObject(record, kind(), ""));
        EXPECT_EQ(record.totalCoins, 17);
        EXPECT_EQ(errorWarnings(log), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, c.mentions));
    }
}

TEST_P(ObjectSaverTest, ARecordWithBytesAfterANulIsRefusedNotLoaded) {
    // The length 35 is needed, since a plain literal would end at the NUL. The first object takes
    // 18 bytes, offsets 0 to 17, so the NUL is at offset 18 and 16 more bytes follow: 18 + 1 + 16.
    // Stopping at the NUL would load 250 and hide the rest.
    putText<CoinData>("", std::string("{\"totalCoins\":250}\0{\"totalCoins\":9}", 35));
    CoinData record{17};
    LogCapture log;
    EXPECT_FALSE(ObjectSaver::LoadObject(record, kind(), ""));
    EXPECT_EQ(record.totalCoins, 17);
    EXPECT_EQ(errorWarnings(log), 1);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "byte 18: a NUL byte after the value"));
    EXPECT_TRUE(log.contains("engine.coin.Data"));
}

TEST_P(ObjectSaverTest, ADamagedRecordIsKeptAsideBeforeTheDefaultsReplaceIt) {
    const std::string key = "engine.coin.Data";
    // Finds a kept copy by suffix: added straight to the key for preferences, but after .json for
    // files, as in engine.coin.Data.json.damaged.
    auto aside = [&](const std::string& suffix) {
        return kind() == SaveType::Preferences
                   ? stored(key + suffix)
                   : fileText(dir.dataFolder() + key + ".json" + suffix);
    };
    putText<CoinData>("", "{\"totalCoins\":");
    CoinData record{17};
    LogCapture log;
    // The record exists but cannot be parsed. Its text must be copied away while the variable
    // keeps 17, because a later save would otherwise overwrite the only copy.
    ObjectSaver::InitObject(record, kind(), "");
    EXPECT_EQ(record.totalCoins, 17);
    EXPECT_EQ(aside(".damaged"), "{\"totalCoins\":");
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "is kept as"));
    EXPECT_TRUE(log.contains(".damaged"));

    // Damaged again later: the first copy stays, the second gets the next name.
    ObjectSaver::SaveObject(record, kind(), "");
    putText<CoinData>("", "[1]");
    ObjectSaver::InitObject(record, kind(), "");
    EXPECT_EQ(aside(".damaged"), "{\"totalCoins\":");
    EXPECT_EQ(aside(".damaged-2"), "[1]");
    // The defaults reach storage with the next save; the copies stay.
    ObjectSaver::SaveObject(record, kind(), "");
    EXPECT_EQ(storedText<CoinData>(""), R"({"totalCoins":17})");
    EXPECT_EQ(aside(".damaged-2"), "[1]");
}

TEST_P(ObjectSaverTest, LoadingARecordThatIsNotStoredIsAWarningNotACrash) {
    CoinData record{3};
    LogCapture log;
    EXPECT_FALSE(ObjectSaver::LoadObject(record, kind(), "missing"));
    EXPECT_EQ(record.totalCoins, 3);
    EXPECT_EQ(errorWarnings(log), 1);
    EXPECT_TRUE(log.contains("engine.coin.Datamissing"));
}

TEST_P(ObjectSaverTest, AnArrayElementOfTheWrongTypeNamesItsPath) {
    // items[0] is good and items[1] is not; indices in the path count from 0. Fields are applied
    // in the order they are visited, so count is already 2 when items fails, and not even the good
    // element is kept.
    putText<Crate>("", R"({"count":2,"items":[{"label":"a"},{"weight":"heavy"}]})");
    Crate crate;
    LogCapture log;
    EXPECT_FALSE(ObjectSaver::LoadObject(crate, kind(), ""));
    EXPECT_TRUE(log.contains("items[1].weight"));
    // Applied up to the failure: count came first.
    EXPECT_EQ(crate.count, 2);
    EXPECT_TRUE(crate.items.empty());
}

TEST(ObjectSaverNames, KeysAndFileNamesAppendTheIdentifierWithoutASeparator) {
    savertest::TempDataDir dir;
    struct Case {
        std::string key;
        std::string file;
        std::string fromSaver;
    };
    const Case cases[] = {
        {"engine.coin.Data", "engine.coin.Data.json",
         ObjectSaver::GetSavingPathFile<engine::coin::Data>("")},
        {"store.DataStore name", "store.DataStore name.json",
         ObjectSaver::GetSavingPathFile<store::Data>("Store name")},
    };
    EXPECT_EQ(ObjectSaver::RecordKey("engine.coin.Data", ""), cases[0].key);
    EXPECT_EQ(ObjectSaver::RecordKey("store.Data", "Store name"), cases[1].key);
    for (const Case& c : cases) {
        EXPECT_EQ(c.fromSaver, dir.path() + "/data/" + c.file);
    }
    EXPECT_EQ(ObjectSaver::GetSavingPathDirectory(), dir.path() + "/data/");

    ASSERT_TRUE(ObjectSaver::SaveObject(engine::coin::Data{250}, SaveType::Preferences, ""));
    ASSERT_TRUE(ObjectSaver::SaveObject(store::Data{}, SaveType::Preferences, "Store name"));
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":250})");
    EXPECT_EQ(stored("store.DataStore name"), R"({"_indexProduct":0,"_productDatas":[]})");
}

TEST(ObjectSaverNames, TheDataFolderIsMadeByEveryFilePathAndNeverByTheFolderPath) {
    savertest::TempDataDir dir;
    // The order matters: the folder path is asked for first and must leave the disk untouched,
    // then a mere existence check answers false yet creates the folder.
    EXPECT_EQ(ObjectSaver::GetSavingPathDirectory(), dir.path() + "/data/");
    EXPECT_FALSE(std::filesystem::exists(dir.dataFolder()));
    EXPECT_FALSE(ObjectSaver::ObjectExist<engine::coin::Data>(SaveType::JSON, ""));
    EXPECT_TRUE(std::filesystem::is_directory(dir.dataFolder()));
}

TEST(ObjectSaverFailures, AWriteThatFailsIsOneWarningAndLeavesTheRecord) {
    savertest::TempDataDir dir;
    // A folder where the record's file should be: the rename over it fails.
    std::filesystem::create_directories(dir.dataFolder() + "engine.coin.Data.json");
    engine::coin::Data record{40};
    LogCapture log;
    EXPECT_FALSE(ObjectSaver::SaveObject(record, SaveType::JSON, ""));
    EXPECT_EQ(record.totalCoins, 40);
    EXPECT_EQ(errorWarnings(log), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("engine.coin.Data.json"));
}

TEST(ObjectSaverFailures, IdentifiersThatWouldLeaveTheDataFolderAreRefusedForFiles) {
    savertest::TempDataDir dir;
    // The refusal is not only about where the path ends up: a..b would stay in the folder and is
    // refused too. The last entry needs its length, 9, to keep the NUL inside the string.
    const std::string ids[] = {"/../../escaped", "sub/dir", "..", "a..b",
                               std::string("nul\0.json", 9)};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        engine::coin::Data record{5};
        LogCapture log;
        EXPECT_FALSE(ObjectSaver::SaveObject(record, SaveType::JSON, id));
        EXPECT_FALSE(ObjectSaver::LoadObject(record, SaveType::JSON, id));
        EXPECT_FALSE(ObjectSaver::ObjectExist<engine::coin::Data>(SaveType::JSON, id));
        EXPECT_FALSE(ObjectSaver::DeleteObject<engine::coin::Data>(SaveType::JSON, id));
        EXPECT_EQ(ObjectSaver::GetSavingPathFile<engine::coin::Data>(id), "");
        ObjectSaver::InitObject(record, SaveType::JSON, id);
        EXPECT_EQ(record.totalCoins, 5);
        EXPECT_EQ(errorWarnings(log), static_cast<int>(log.lines().size()));
        EXPECT_TRUE(log.contains("record identifier"));
    }
    // Nothing was written: the data directory holds no file at all (the
    // identifiers would resolve inside it or next to it).
    std::size_t files = 0;
    // Walks the whole tree from dir.path(), since /../../escaped would climb from the data folder
    // to its parent.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        files += entry.is_regular_file() ? 1u : 0u;
    }
    EXPECT_EQ(files, 0u);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dir.path()).parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find("escaped"), std::string::npos);
    }

    // The preference kind keeps such an identifier in its key as it is.
    EXPECT_TRUE(ObjectSaver::SaveObject(engine::coin::Data{8}, SaveType::Preferences, "sub/dir"));
    EXPECT_EQ(stored("engine.coin.Datasub/dir"), R"({"totalCoins":8})");
}
