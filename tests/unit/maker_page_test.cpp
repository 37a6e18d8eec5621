/*
 * Tests that OpenMakerPage sets the current user's browser window-reuse value to zero while the
 * shell opens a page, then puts back what was there. An absent value is removed again; a present
 * one gets back its type and data. RecordingShell reads the registry at the moment Open is called,
 * so the tests can see that temporary state. In the tested cases nothing in the registry stops the
 * page opening: no browser key, a String-typed value, or failed writes. Every case leaves no key
 * open, and a failed open throws a plain-worded runtime_error after the setting is restored.
 */
#include "core/shell/maker_page.h"
#include "support/fake_registry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvale {
namespace {

using testing::FakeRegistry;

// Records what was opened and the browser setting at that moment.
class RecordingShell final : public ShellOpener {
public:
    // The shell holds a reference, so the registry must outlive it.
    explicit RecordingShell(FakeRegistry& registry) : FRegistry(registry) {}
    bool Open(std::string_view address, int showCommand) override {
        Opened.emplace_back(address);
        ShowCommand = showCommand;
        // Reading the value during Open shows what OpenMakerPage set for the duration of the call,
        // not what it restored afterwards. "absent" stands for no value.
        const auto* value =
            FRegistry.GetValue(RegistryRoot::CurrentUser, kBrowserMainPath, kAllowWindowReuse);
        ReuseWhileOpening = value ? value->Data : "absent";
        // Succeeds lets a test make the open fail and check the error path.
        return Succeeds;
    }

    bool Succeeds = true;
    std::vector<std::string> Opened;
    int ShowCommand = 0;
    std::string ReuseWhileOpening;

private:
    FakeRegistry& FRegistry;
};

// Packs v into four bytes, low byte first, which is the form the tests compare Integer data
// against. For example, 0x01020304 gives the bytes 04 03 02 01.
std::string Dword(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24)};
}

class MakerPageTest : public ::testing::Test {
protected:
    const FakeRegistry::Value* Reuse() {
        return registry.GetValue(RegistryRoot::CurrentUser, kBrowserMainPath, kAllowWindowReuse);
    }
    void Plant(RegistryValueType type, std::string data) {
        registry.SetValue(RegistryRoot::CurrentUser, kBrowserMainPath, kAllowWindowReuse, type,
                          std::move(data));
    }

    // Declared before shell because shell's initializer binds to it, and members are initialized
    // in declaration order.
    FakeRegistry registry;
    RecordingShell shell{registry};
};

TEST_F(MakerPageTest, AnAbsentValueIsZeroWhileOpeningAndAbsentAfterwards) {
    registry.SetValue(RegistryRoot::CurrentUser, kBrowserMainPath, "Start Page",
                      RegistryValueType::String, "about:blank");
    OpenMakerPage(registry, shell, kMakerPage);
    EXPECT_EQ(shell.Opened, std::vector<std::string>{std::string(kMakerPage)});
    EXPECT_EQ(shell.ShowCommand, 3);
    EXPECT_EQ(shell.ReuseWhileOpening, Dword(0));
    EXPECT_EQ(Reuse(), nullptr);
    // No key handle may stay open after the call.
    EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(MakerPageTest, APresentValueIsZeroWhileOpeningAndRestoredAfterwards) {
    Plant(RegistryValueType::Integer, Dword(1));
    OpenMakerPage(registry, shell, "page");
    EXPECT_EQ(shell.ReuseWhileOpening, Dword(0));
    ASSERT_NE(Reuse(), nullptr);
    EXPECT_EQ(Reuse()->Type, RegistryValueType::Integer);
    EXPECT_EQ(Reuse()->Data, Dword(1));

    // A second, distinct value shows that the old data is copied back rather than a fixed 1 being
    // written.
    Plant(RegistryValueType::Integer, Dword(0x01020304));
    OpenMakerPage(registry, shell, "page");
    EXPECT_EQ(Reuse()->Data, Dword(0x01020304));
}

// The browser's setting is a courtesy: whatever stands in the way of it, the page opens and
// the registry is left as it was.
TEST_F(MakerPageTest, ThePageOpensWhateverTheBrowsersSettingIs) {
    OpenMakerPage(registry, shell, "page"); // no browser key at all
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::CurrentUser, kBrowserMainPath));

    // A String-typed value is not zeroed the same way, yet it must still read "1" afterwards.
    Plant(RegistryValueType::String, "1");
    OpenMakerPage(registry, shell, "page");
    EXPECT_EQ(Reuse()->Data, "1");

    Plant(RegistryValueType::Integer, Dword(1));
    // With writes failing the value cannot be zeroed, yet the page still opens (the third call)
    // and the value keeps its data.
    registry.FailWrites = true;
    OpenMakerPage(registry, shell, "page");
    EXPECT_EQ(Reuse()->Data, Dword(1));
    EXPECT_EQ(shell.Opened.size(), 3u);
    EXPECT_EQ(registry.OpenKeyCount(), 0);
}

TEST_F(MakerPageTest, APageNoProgramOpensIsSaidInPlainWordsAndTheSettingIsPutBack) {
    Plant(RegistryValueType::Integer, Dword(1));
    shell.Succeeds = false;
    // The call must throw; reaching FAIL means it returned normally.
    try {
        OpenMakerPage(registry, shell, "https://x.example/");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The page https://x.example/ could not be opened: this computer "
                               "has no program set to open web addresses.");
    }
    EXPECT_EQ(Reuse()->Data, Dword(1));
}

} // namespace
} // namespace norvale
