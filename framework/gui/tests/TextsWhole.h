#pragma once

// Whether a window shows its texts whole at the size it stands at: its title in the window
// manager's bar, each shown label, button, field and combo box's text, and each table's columns,
// measured with the widget's own font. A text that wraps by design is whole by definition.

#include "KsDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <string>
#include <vector>

// A text shown cut: what shows it, the text, the width it needs and the width it has (pixels).
struct KsCutText {
    std::string where, text;
    int needed = 0, has = 0;
};

inline std::string KsDescribe(const std::vector<KsCutText>& cut)
{
    std::string out;
    for (const KsCutText& c : cut)
        out += c.where + " \"" + c.text + "\" needs " + std::to_string(c.needed) + " px, has " + std::to_string(c.has) + "\n";
    return out;
}

// Every text of the window shown cut; empty when all are whole. The title counts for a window of
// its own (a dialog), not for a form inside another window.
inline std::vector<KsCutText> KsCutTexts(QWidget* window, bool title)
{
    std::vector<KsCutText> cut;
    auto check = [&cut](const char* where, const QString& text, int needed, int has) {
        if (needed > has)
            cut.push_back({where, text.toStdString(), needed, has});
    };
    if (title)
        check("title", window->windowTitle(), CKsDialog::TitleBarWidth(*window), window->width());
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        const QFontMetrics metrics(label->font());
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            check("label", line, metrics.horizontalAdvance(line), label->contentsRect().width());
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(window) || edit->text().isEmpty() || qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        // The frame and the field's own margins on both sides.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        check("field", edit->text(), QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + 2 * frame + 4,
              edit->width());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        check("button", button->text(), button->minimumSizeHint().width(), button->width());
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(window) || combo->currentText().isEmpty())
            continue;
        check("combo box", combo->currentText(),
              QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()) + 24, combo->width());
    }
    for (QTableView* table : window->findChildren<QTableView*>()) {
        if (!table->isVisibleTo(window))
            continue;
        check("table", table->objectName(), CKsDialog::TableWidthNeeded(*table), table->width());
        QHeaderView* head = table->horizontalHeader();
        const QFontMetrics metrics(head->font());
        for (int c = 0; c < head->count(); ++c) {
            if (head->isSectionHidden(c))
                continue;
            const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
            check("column", text, metrics.horizontalAdvance(text) + 8, head->sectionSize(c));
        }
    }
    return cut;
}
