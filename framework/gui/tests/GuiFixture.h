#pragma once

// Shared by the GUI tests: settings in a folder of the test run's own, Norwegian country
// settings (GuiFixture.cpp, for the tests that link it), and helpers that find a dialog's
// controls by their ids and answer the modal dialogs the user meets.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The control of a dialog whose object name is its id ("23138").
template <class T>
T* Control(QWidget* dialog, int id)
{
    return dialog->findChild<T*>(QString::number(id));
}

// Runs f as soon as the next modal dialog or message box is shown (from inside its exec).
inline void WhenModalShown(std::function<void(QWidget*)> f)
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

// Answers the next file dialog: with the path, or cancelled when the path is empty. Notes the
// dialog's texts first.
inline void AnswerFileDialog(const std::string& path, QStringList* texts = nullptr)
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
