#include "engine/render/RendererCache.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/TemporaryFolder.h"

using namespace Engine;

namespace {

/// Sets the renderer's variables as a case gives them, unsetting the rest, and puts back what was there.
class Variables {
public:
    explicit Variables(const std::map<std::string, std::string>& values) {
        for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_GLSL_CACHE_DIR", "XDG_CACHE_HOME", "HOME",
                                 "MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
            const char* before = std::getenv(name);
            _before.emplace(name, before ? std::optional<std::string>(before) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ~Variables() {
        for (const auto& [name, value] : _before) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _before;
};

}  // namespace

TEST(RendererCache, TheFolderIsTheRenderersOwnVariableElseTheUsersCacheElseThePasswordDatabasesHome) {
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user && user->pw_dir);
    const std::filesystem::path home = std::filesystem::path(user->pw_dir) / ".cache" / "mesa_shader_cache";
    const struct {
        std::map<std::string, std::string> variables;
        std::filesystem::path folder;
    } cases[] = {
        {{{"MESA_SHADER_CACHE_DIR", "/a"}, {"XDG_CACHE_HOME", "/b"}, {"HOME", "/c"}}, "/a/mesa_shader_cache"},
        {{{"MESA_GLSL_CACHE_DIR", "/a"}, {"XDG_CACHE_HOME", "/b"}}, "/a/mesa_shader_cache"},
        {{{"XDG_CACHE_HOME", "/b"}, {"HOME", "/c"}}, "/b/mesa_shader_cache"},
        // The renderer reads no HOME.
        {{{"HOME", "/c"}}, home},
        {{}, home},
        // Set but empty, a variable leaves the renderer with no folder, and so with no cache.
        {{{"MESA_SHADER_CACHE_DIR", ""}, {"XDG_CACHE_HOME", "/b"}, {"HOME", "/c"}}, ""},
        {{{"XDG_CACHE_HOME", ""}, {"HOME", "/c"}}, ""},
    };
    for (const auto& each : cases) {
        const Variables variables(each.variables);
        EXPECT_EQ(RendererCache::Folder(), each.folder) << each.folder;
    }
}

TEST(RendererCache, TheRoomOfAFolderNotMadeYetIsThatOfItsNearestParent) {
    const std::filesystem::path temporary = testing::TempDir();
    const std::optional<std::uintmax_t> room = RendererCache::RoomUnder(temporary / "not" / "made" / "yet");
    ASSERT_TRUE(room);
    // Others write to the same disk meanwhile.
    EXPECT_NEAR(static_cast<double>(*room), static_cast<double>(std::filesystem::space(temporary).available),
                64.0 * 1024 * 1024);
    EXPECT_GT(*room, 0u);
}

TEST(RendererCache, TheIndexIsHeldWholeOnDiskWhetherNewOrLeftSparse) {
    const TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.Path() / "mesa_shader_cache";
    const auto held = [&](off_t length) {
        struct stat status{};
        ASSERT_EQ(stat((folder / "index").c_str(), &status), 0);
        EXPECT_EQ(status.st_size, length);
        EXPECT_GE(status.st_blocks * 512, status.st_size);
    };
    ASSERT_FALSE(RendererCache::HoldIndex(folder));
    held(1310728);
    // As the renderer leaves it: the whole length, and no block behind it.
    std::filesystem::resize_file(folder / "index", 0);
    std::filesystem::resize_file(folder / "index", 1310728);
    ASSERT_FALSE(RendererCache::HoldIndex(folder));
    held(1310728);
}

TEST(RendererCache, IsTurnedOffWhereTheDiskHasNoRoomUnlessWhoeverStartedTheGameHasChosen) {
    // A folder of this run's own: another user's cache left in the shared temporary folder could not be written to.
    const TemporaryFolder temporary;
    {
        const Variables variables({{"MESA_SHADER_CACHE_DIR", temporary.Path().string()}});
        EXPECT_FALSE(RendererCache::TurnOffWhereThereIsNoRoom());
        EXPECT_EQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
    }
    // The process's own filesystem never has a free byte.
    const std::string full = "/proc/self/cache";
    {
        const Variables variables({{"MESA_SHADER_CACHE_DIR", full}});
        EXPECT_TRUE(RendererCache::TurnOffWhereThereIsNoRoom());
        EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), "true");
    }
    {
        // With no folder of its own, the renderer keeps no cache: nothing is held, and nothing is made elsewhere.
        const std::filesystem::path elsewhere = temporary.Path() / "elsewhere";
        const Variables variables({{"MESA_SHADER_CACHE_DIR", ""}, {"XDG_CACHE_HOME", elsewhere.string()}});
        EXPECT_FALSE(RendererCache::TurnOffWhereThereIsNoRoom());
        EXPECT_EQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
        EXPECT_FALSE(std::filesystem::exists(elsewhere));
    }
    for (const char* chosen : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        const Variables variables({{"MESA_SHADER_CACHE_DIR", full}, {chosen, "false"}});
        EXPECT_FALSE(RendererCache::TurnOffWhereThereIsNoRoom()) << chosen;
        EXPECT_EQ(std::getenv("MESA_SHADER_CACHE_DISABLE") != nullptr,
                  chosen == std::string("MESA_SHADER_CACHE_DISABLE"));
        EXPECT_STREQ(std::getenv(chosen), "false");
    }
}
