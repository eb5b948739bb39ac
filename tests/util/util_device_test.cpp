/*
 * Feeds Device made-up platform descriptions and checks the answers it derives from them, then
 * checks the table in IosHardware that turns an identifier into a model name and its screen
 * features. Device keeps its answers once given, so a test that changes the profile has to reset
 * that cache, which use() does. IosHardware is asked directly and needs no profile.
 */
#include "util/Device.h"

#include <gtest/gtest.h>

#include "runtime/platform/DeviceProfile.h"
#include "util/IosHardware.h"

namespace {

class UtilDeviceTest : public ::testing::Test {
  protected:
    // Both steps belong together: setting the profile alone would leave the answers of the
    // previous one in place.
    void use(rt::DeviceProfile p) {
        rt::DeviceProfile::setCurrent(std::move(p));
        Device::resetCache();
    }
    // The current profile is shared by the whole process, so the desktop one is put back for the
    // tests that follow.
    void TearDown() override { use(rt::DeviceProfile::desktop()); }
};

// A desktop profile with only these two texts replaced; the other fields keep their desktop
// values.
rt::DeviceProfile custom(const std::string& os, const std::string& manufacturer) {
    rt::DeviceProfile p = rt::DeviceProfile::desktop();
    p.os = os;
    p.manufacturer = manufacturer;
    return p;
}

TEST_F(UtilDeviceTest, PlatformTestsOnTheProfilesAndOtherDescriptions) {
    struct Case {
        const char* what;
        rt::DeviceProfile profile;
        std::string osName;
        bool ipad;
        // Empty off iOS; on iOS a missing or unlisted identifier gives "unknown" instead, so the
        // two situations stay distinct.
        std::optional<std::string> hardware;
        bool notch, island;
    };
    // Two cases fix which match wins: a manufacturer naming both iOS and Android counts as iOS,
    // and an os text with both an iPad and an iPhone identifier is answered with the iPad's model.
    // A notch and an island are separate answers: iphone_14_pro has both, iphone_15_pro only the
    // island.
    const Case cases[] = {
        {"desktop", rt::DeviceProfile::desktop(), "windows", false, std::nullopt, false, false},
        {"ios", rt::DeviceProfile::ios(), "ios", false, "iphone_14_pro", true, true},
        {"android", rt::DeviceProfile::android(), "android", false, std::nullopt, false, false},
        {"other desktop", custom("Linux 6.1", "Linux"), "other", false, std::nullopt, false, false},
        {"both makers", custom("iPhone OS 17 iPhone16,1", "iOS Android"), "ios", false,
         "iphone_15_pro", false, true},
        {"se 2nd", custom("iPhone OS 16 iPhone12,8", "Apple iOS"), "ios", false, "iphone_se_2nd",
         false, false},
        {"unknown id", custom("iPhone OS 18 iPhone99,9", "Apple iOS"), "ios", false, "unknown",
         false, false},
        {"no id", custom("iPhone OS 18", "Apple iOS"), "ios", false, "unknown", false, false},
        {"ipad", custom("iPadOS 17.4 iPad13,4 iPhone15,2", "Apple iOS"), "ios", true,
         "ipad_pro_11_3rd", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use(c.profile);
        EXPECT_EQ(Device::osName(), c.osName);
        // All three platform tests are compared with the one expected name, so at most one of them
        // may be true, and none for "other".
        EXPECT_EQ(Device::isIos(), c.osName == "ios");
        EXPECT_EQ(Device::isAndroid(), c.osName == "android");
        EXPECT_EQ(Device::isWindows(), c.osName == "windows");
        EXPECT_EQ(Device::isIpad(), c.ipad);
        EXPECT_EQ(Device::hardware(), c.hardware);
        EXPECT_EQ(Device::hasNotch(), c.notch);
        EXPECT_EQ(Device::hasDynamicIsland(), c.island);
    }
}

TEST_F(UtilDeviceTest, AnswersAreKeptForTheRun) {
    use(rt::DeviceProfile::ios());
    EXPECT_TRUE(Device::isIos());
    EXPECT_TRUE(Device::hasDynamicIsland());
    rt::DeviceProfile::setCurrent(rt::DeviceProfile::android());  // no reset: still cached
    EXPECT_TRUE(Device::isIos());
    // hardware() is asked here for the first time, yet answers for the old profile: the earlier
    // questions had already settled the model.
    EXPECT_EQ(Device::hardware(), "iphone_14_pro");
}

TEST_F(UtilDeviceTest, OsVersionIsTheWordOfItsPlatform) {
    struct Case {
        rt::DeviceProfile profile;
        std::optional<std::string> version;
    };
    // The version's place depends on the platform: the third word in "iPhone OS 17.4", the second
    // in "iPadOS 16.1" and "Windows 10". A text without one gives no value, while the Android
    // profile gives "-1".
    const Case cases[] = {
        {custom("iPhone OS 17.4 iPhone15,2", "Apple iOS"), "17.4"},
        {custom("iPadOS 16.1 iPad13,4", "Apple iOS"), "16.1"},
        {custom("Windows 10", "Microsoft"), "10"},
        {custom("Windows", "Microsoft"), std::nullopt},
        {rt::DeviceProfile::android(), "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.os);
        use(c.profile);
        EXPECT_EQ(Device::osVersion(), c.version);
    }
}

TEST(UtilIosHardwareTest, IdentifiersMapToModelsAndTheirScreenLists) {
    struct Case {
        const char* id;
        const char* model;
        bool notch, island;
    };
    // The number before the comma does not settle the model: iPhone14,6 is an SE and iPhone14,8 a
    // 14 Plus. An identifier missing from the table, such as iPhone15,1, or an empty one gives
    // "unknown" with neither feature.
    const Case cases[] = {
        {"iPhone16,2", "iphone_15_pro_max", false, true},
        {"iPhone15,3", "iphone_14_pro_max", true, true},
        {"iPhone14,8", "iphone_14_plus", true, false},
        {"iPhone14,6", "iphone_se_3rd", false, false},
        {"iPhone11,6", "iphone_xs_max", true, false},
        {"iPhone10,6", "iphone_x", true, false},
        {"iPhone10,4", "iphone_8", false, false},
        {"iPhone1,2", "iphone_3g", false, false},
        {"iPad14,6", "ipad_pro_12.9_6th", false, false},
        {"iPad7,4", "ipad_pro_10.5_1st", false, false},
        {"iPad6,3", "ipad_pro_9.7_1st", false, false},
        {"iPad13,19", "ipad_10th", false, false},
        {"iPad1,1", "ipad_1st", false, false},
        {"iPhone15,1", "unknown", false, false},
        {"", "unknown", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string& model = IosHardware::find(c.id);
        EXPECT_EQ(model, c.model);
        // These two take the model name that find() returned, not the identifier.
        EXPECT_EQ(IosHardware::hasNotch(model), c.notch);
        EXPECT_EQ(IosHardware::hasDynamicIsland(model), c.island);
    }
    // The constants hold the same names that find() returns; the dot of 12.9 is only missing from
    // the C++ identifier.
    EXPECT_EQ(IosHardware::iPad_Pro_129_6th, "ipad_pro_12.9_6th");
    EXPECT_EQ(IosHardware::iPad_mini_6th, "ipad_mini_6th");
}

}  // namespace
