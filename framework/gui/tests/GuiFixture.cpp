#include "GuiFixture.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include "KsCountrySettings.h"


#include <cstdlib>
#include <filesystem>

namespace {
class GuiEnvironment : public KsTempConfigEnvironment {
public:
    GuiEnvironment() : KsTempConfigEnvironment("ks-gui") {}
    void SetUp() override
    {
        KsTempConfigEnvironment::SetUp();
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(KsIntlMapSource{
            {"sDecimal", ","}, {"sThousand", " "}, {"sShortDate", "dd.MM.yyyy"}, {"iTime", "1"}, {"sTime", ":"}}));
        KsCountry().Reload(nullptr);
    }
};
[[maybe_unused]] auto* const g_guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
}
