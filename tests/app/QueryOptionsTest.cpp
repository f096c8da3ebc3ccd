// The page's address as the program's command line: ?autoplay=1&levels=3 is --autoplay
// --levels 3, parsed and checked by the same ParseOptions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using Args = std::vector<std::string>;

TEST(QueryOptions, TheAddressGivesTheCommandLine) {
    struct Case {
        const char* query;
        Args args;
    };
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?autoplay=1&levels=3&seed=1", {"--autoplay", "--levels", "3", "--seed", "1"}},
        // Flags: on for 1, true or no value; left out for 0 and false.
        {"autoplay", {"--autoplay"}},
        {"?autoplay=true&headless=0&check-levels=false", {"--autoplay"}},
        // Empty pairs are skipped; a value is percent-decoded and '+' is a space.
        {"?&&dt=0.02&&", {"--dt", "0.02"}},
        {"?seed=%34%32&name=a+b%2Fc", {"--seed", "42", "--name", "a b/c"}},
        // A bad escape stays as it is.
        {"?seed=%4", {"--seed", "%4"}},
        // A flag with another value is passed on for ParseOptions to refuse.
        {"?autoplay=yes", {"--autoplay", "yes"}},
        {"?levels", {"--levels"}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ArgsFromQuery(c.query), c.args) << c.query;
}

TEST(QueryOptions, ParseOptionsTakesOrRefusesWhatTheAddressSays) {
    const app::ParseResult good =
        app::ParseOptions(app::ArgsFromQuery("?autoplay=1&levels=3&seed=1&dt=0.02"));
    ASSERT_TRUE(good.options) << good.error;
    EXPECT_TRUE(good.options->autoplay);
    EXPECT_EQ(good.options->levels, 3);
    EXPECT_EQ(good.options->seed, 1u);
    EXPECT_FLOAT_EQ(good.options->dt, 0.02f);

    for (const char* bad : {"?levels=0", "?levels", "?dt=fast", "?colour=red", "?autoplay=yes"}) {
        const app::ParseResult refused = app::ParseOptions(app::ArgsFromQuery(bad));
        EXPECT_FALSE(refused.options) << bad;
        EXPECT_FALSE(refused.error.empty()) << bad;
    }
}

}  // namespace
