#include "GuiFixture.h"

#include "KsCountrySettings.h"

#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace {
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-gui-XXXXXX";
        if (mkdtemp(pattern)) {
            m_dir = pattern;
            setenv("XDG_CONFIG_HOME", pattern, 1);
        }
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(KsIntlMapSource{
            {"sDecimal", ","}, {"sThousand", " "}, {"sShortDate", "dd.MM.yyyy"}, {"iTime", "1"}, {"sTime", ":"}}));
        KsCountry().Reload(nullptr);
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::string m_dir;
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
