#pragma once

// Shared by the GUI tests: settings in a folder of the test run's own, Norwegian country
// settings, and helpers that find a dialog's controls by their ids.

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

// The control of a dialog whose object name is its id ("23138").
template <class T>
T* Control(QWidget* dialog, int id)
{
    return dialog->findChild<T*>(QString::number(id));
}

// Runs f as soon as the next modal dialog or message box is shown (from inside its exec).
void WhenModalShown(std::function<void(QWidget*)> f);
// Answers the next file dialog: with the path, or cancelled when the path is empty. Notes the
// dialog's texts first.
void AnswerFileDialog(const std::string& path, QStringList* texts = nullptr);
