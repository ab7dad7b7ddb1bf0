// The player's settings: stored on first use, each change stored and
// announced, values kept in range, a damaged record warned about once.
#include "data/PlayerSettings.h"

#include "SaverFixture.h"

#include <gtest/gtest.h>

#include <limits>

using data::PatternMode;
using data::PlayerSettings;
using platform::LogCapture;
using savertest::errorWarnings;
using savertest::stored;

namespace {
// Drives PlayerSettings through Awake and its setters, using a new object on the same preference
// store to stand for a later run. Awake comes before the setters, since it loads the record or
// stores the defaults. Each test owns a TempDataDir, so the entry under kKey starts out absent.
constexpr const char* kKey = "data.PlayerSettings";
} // namespace

TEST(PlayerSettingsTest, AFirstRunStoresTheDefaultsAndALaterRunReadsTheChanges) {
    savertest::TempDataDir dir;
    {
        PlayerSettings first;
        first.Awake();
        EXPECT_TRUE(first.soundOn());
        EXPECT_EQ(first.startSpeed(), 1.0f);
        ASSERT_TRUE(stored(kKey).has_value());
        first.setSoundOn(false);
        first.setVolume(0.25f);
        first.setStartSpeed(4.0f);
        first.setPatterns(PatternMode::Always);
        first.setShowFrameRate(true);
    }
    PlayerSettings later;
    later.Awake();
    EXPECT_FALSE(later.soundOn());
    EXPECT_FLOAT_EQ(later.volume(), 0.25f);
    // Switching sound off leaves the chosen volume at 0.25 and only brings the effective volume
    // down to 0.
    EXPECT_EQ(later.effectiveVolume(), 0.0f);
    EXPECT_EQ(later.startSpeed(), 4.0f);
    EXPECT_EQ(later.patterns(), PatternMode::Always);
    EXPECT_TRUE(later.showFrameRate());
}

TEST(PlayerSettingsTest, AChangeIsAnnouncedOnceAndAnEqualValueNotAtAll) {
    savertest::TempDataDir dir;
    PlayerSettings settings;
    settings.Awake();
    int heard = 0;
    auto count = [&heard] { ++heard; };
    settings.onChanged.add(platform::Callback<>(count));
    settings.setVolume(0.5f);
    settings.setVolume(0.5f);
    // Sound is on by default, so this changes nothing; of the three calls only the first counts.
    settings.setSoundOn(true);
    EXPECT_EQ(heard, 1);
}

TEST(PlayerSettingsTest, OutOfRangeValuesAreKeptInRange) {
    savertest::TempDataDir dir;
    PlayerSettings settings;
    settings.Awake();
    settings.setVolume(3.0f);
    EXPECT_EQ(settings.volume(), 1.0f);
    settings.setVolume(-1.0f);
    EXPECT_EQ(settings.volume(), 0.0f);
    // 3 lies below the accepted 4 yet falls back to 1, so start speed is not simply clamped at an
    // upper limit. NaN compares false with everything, so it needs a check of its own.
    settings.setStartSpeed(3.0f);
    EXPECT_EQ(settings.startSpeed(), 1.0f);
    settings.setStartSpeed(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(settings.startSpeed(), 1.0f);
}

TEST(PlayerSettingsTest, ADamagedRecordIsWarnedAboutOnceAndTheDefaultsStay) {
    savertest::TempDataDir dir;
    ASSERT_TRUE(platform::PreferenceStore::shared().set(kKey, "{\"volume\":").ok());
    LogCapture log;
    PlayerSettings settings;
    settings.Awake();
    EXPECT_EQ(errorWarnings(log), 1);
    EXPECT_EQ(settings.values(), data::PlayerSettingsData{});
    // A stored value outside the range is brought back into it.
    ASSERT_TRUE(
        platform::PreferenceStore::shared().set(kKey, R"({"volume":7,"startSpeed":9})").ok());
    // Both values parse, so this is no damaged record: volume 7 becomes 1 and speed 9 becomes 1.
    PlayerSettings clamped;
    clamped.Awake();
    EXPECT_EQ(clamped.volume(), 1.0f);
    EXPECT_EQ(clamped.startSpeed(), 1.0f);
}
