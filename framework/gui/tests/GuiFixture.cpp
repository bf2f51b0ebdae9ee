#include "GuiFixture.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include "KsCountrySettings.h"

#include <QTimer>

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

void WhenModalShown(std::function<void(QWidget*)> f)
{
    // Polls until a modal widget is up; then hands it over once.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            f(modal);
        }
    });
    timer->start();
}
