#include "GuiFixture.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include "KsCountrySettings.h"

#include <QFileDialog>
#include <QLineEdit>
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

void AnswerFileDialog(const std::string& path, QStringList* texts)
{
    WhenModalShown([path, texts](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (texts)
            *texts = {dialog->windowTitle(), dialog->labelText(QFileDialog::LookIn),
                      dialog->labelText(QFileDialog::FileName), dialog->labelText(QFileDialog::FileType),
                      dialog->labelText(QFileDialog::Accept), dialog->labelText(QFileDialog::Reject)};
        if (path.empty()) {
            dialog->reject();
            return;
        }
        // The dialog loads its folder in the background and may put its suggested name back in
        // the name field when that finishes: the field is set again until it gives the path.
        const QString wanted = QString::fromStdString(path);
        dialog->selectFile(wanted);
        if (dialog->selectedFiles() != QStringList{wanted})
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(wanted);
        EXPECT_EQ(dialog->selectedFiles(), QStringList{wanted});
        static_cast<QDialog*>(dialog)->accept();
    });
}
