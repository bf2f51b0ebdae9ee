/*
 * Edits the user limits and default value of one record field, with the fixed limits shown beside
 * them but locked. One set of templates serves four numeric field types: WithFamily picks a table
 * of member pointers by the field's type, and ShowValues and Store work through that table. The
 * constructor fills the rows from the field's descriptor; accept lets Store parse, check and write
 * them back, and only after that succeeds saves the limits and closes.
 */
#include "EndreGrenserDialog.h"

#include "KsColInfo.h"
#include "KsCountrySettings.h"
#include "KsMessages.h"
#include "KsRecord.h"
#include "KsRecordInfo.h"
#include "KsUserInterface.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// The typed access of one field type: the descriptor's getters and setters, the country
// settings' formatting and parsing, and the name of the type in the conversion message.
template <class T>
struct CEndreGrenserDialog::Family {
    using Getter = T (CKsColInfo::*)() const;
    using Setter = void (CKsColInfo::*)(T);
    // Indexed with the same row numbers as rows, m_Boxes and m_Edits. A change of row order must
    // be made in all of them, or a value would appear under another row's caption.
    std::array<Getter, rowCount> get;   // in row order
    // There are setters for three of the five rows only, since the fixed limits are never written
    // from here.
    Setter setUserLower, setUserUpper, setDefault;
    void (CKsCountrySettings::*format)(T, std::string&, const char*, bool, int) const;
    int (CKsCountrySettings::*parse)(const std::string&, T&);
    int decimals;
    const char* typeName;
};

namespace {
using Dialog = CEndreGrenserDialog;

const Dialog::Family<std::int32_t> intFamily{
    {&CKsColInfo::GetFixIntLower, &CKsColInfo::GetFixIntUpper, &CKsColInfo::GetUserIntLower,
     &CKsColInfo::GetUserIntUpper, &CKsColInfo::GetIntDefault},
    &CKsColInfo::SetUserIntLower, &CKsColInfo::SetUserIntUpper, &CKsColInfo::SetIntDefault,
    &CKsCountrySettings::FormatInt, &CKsCountrySettings::ParseInt, 0, "et heltall"};
// Has the same C++ type as intFamily, so the compiler would not notice the two being swapped; they
// differ only in which descriptor and settings methods they point to.
const Dialog::Family<std::int32_t> longFamily{
    {&CKsColInfo::GetFixLongLower, &CKsColInfo::GetFixLongUpper, &CKsColInfo::GetUserLongLower,
     &CKsColInfo::GetUserLongUpper, &CKsColInfo::GetLongDefault},
    &CKsColInfo::SetUserLongLower, &CKsColInfo::SetUserLongUpper, &CKsColInfo::SetLongDefault,
    &CKsCountrySettings::FormatLong, &CKsCountrySettings::ParseLong, 0, "et heltall"};
const Dialog::Family<float> floatFamily{
    {&CKsColInfo::GetFixFloatLower, &CKsColInfo::GetFixFloatUpper, &CKsColInfo::GetUserFloatLower,
     &CKsColInfo::GetUserFloatUpper, &CKsColInfo::GetFloatDefault},
    &CKsColInfo::SetUserFloatLower, &CKsColInfo::SetUserFloatUpper, &CKsColInfo::SetFloatDefault,
    &CKsCountrySettings::FormatFloat, &CKsCountrySettings::ParseFloat, 2, "et tall"};
const Dialog::Family<double> doubleFamily{
    {&CKsColInfo::GetFixDoubleLower, &CKsColInfo::GetFixDoubleUpper, &CKsColInfo::GetUserDoubleLower,
     &CKsColInfo::GetUserDoubleUpper, &CKsColInfo::GetDoubleDefault},
    &CKsColInfo::SetUserDoubleLower, &CKsColInfo::SetUserDoubleUpper, &CKsColInfo::SetDoubleDefault,
    &CKsCountrySettings::FormatDouble, &CKsCountrySettings::ParseDouble, 2, "et tall"};

struct RowText {
    // The id of the check box; the row's edit gets the next number, so 23120 is paired with 23121.
    // That is why the ids below go up in steps of two.
    int boxId;
    const char* label;
    unsigned flag;
};
// Control ids, captions and limit bits of the rows, in row order.
constexpr RowText rows[Dialog::rowCount] = {
    {23120, "Fast nedre grense:", KsField::fixedLower},
    {23122, "Fast øvre grense:", KsField::fixedUpper},
    {23124, "Brukerstyrt nedre grense:", KsField::userLower},
    {23126, "Brukerstyrt øvre grense:", KsField::userUpper},
    {23128, "Defaultverdi:", KsField::hasDefault},
};

// Calls f with the family of the field's type; answers false for any other type.
template <class F>
bool WithFamily(int type, F&& f)
{
    // The tables have different types, so f must be callable with each of them; the callers pass
    // generic lambdas, which are instantiated once per value type.
    switch (type) {
    case ksTypeInt: f(intFamily); return true;
    case ksTypeLong: f(longFamily); return true;
    case ksTypeFloat: f(floatFamily); return true;
    case ksTypeDouble: f(doubleFamily); return true;
    default: return false;
    }
}
}

CEndreGrenserDialog::CEndreGrenserDialog(QWidget* parent, CKsRecord* record, int fieldId)
    : CKsDialog(parent), m_pRecord(record), m_nFieldId(fieldId), m_pInfo(record ? record->GetColInfo(fieldId) : nullptr)
{
    setWindowTitle(QStringLiteral("Endre grenser"));
    // Without a descriptor no bit is set, so all the boxes start unticked and the edits stay
    // empty.
    const unsigned flags = m_pInfo ? m_pInfo->GetFlags() : 0;
    auto* grid = new QGridLayout;
    for (int row = 0; row < rowCount; ++row) {
        auto* box = new QCheckBox(QString::fromUtf8(rows[row].label), this);
        box->setObjectName(QString::number(rows[row].boxId));
        box->setChecked(flags & rows[row].flag);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(rows[row].boxId + 1));
        grid->addWidget(box, row, 0);
        grid->addWidget(edit, row, 1);
        m_Boxes[row] = box;
        m_Edits[row] = edit;
        if (row == fixedLowerRow || row == fixedUpperRow) {
            box->setEnabled(false);
            edit->setEnabled(false);
        } else {
            // The starting state is set by hand because the box was ticked before the connection
            // existed; from then on the toggled signal keeps the edit in step with its box.
            edit->setEnabled(box->isChecked());
            connect(box, &QCheckBox::toggled, edit, &QWidget::setEnabled);
        }
    }
    if (m_pInfo)
        WithFamily(m_pInfo->GetType(), [this](const auto& family) { ShowValues(family); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddButtonRow(layout, okButton | cancelButton);
}

template <class T>
void CEndreGrenserDialog::ShowValues(const Family<T>& family)
{
    // The field's own format goes along with the family's decimals, 0 for the whole-number types
    // and 2 for the others. All five values are shown, including those whose box is unticked.
    const std::string format = m_pInfo->GetFormat();
    for (int row = 0; row < rowCount; ++row) {
        std::string text;
        (KsCountry().*family.format)((m_pInfo->*family.get[row])(), text, format.c_str(), false, family.decimals);
        m_Edits[row]->setText(QString::fromStdString(text));
    }
}

void CEndreGrenserDialog::accept()
{
    // Stays false when there is no descriptor, when the field's type has no family, or when Store
    // refuses the input. In each case nothing is saved and the dialog remains open.
    bool stored = false;
    if (m_pInfo)
        WithFamily(m_pInfo->GetType(), [this, &stored](const auto& family) { stored = Store(family); });
    if (!stored)
        return;
    // m_pRecord cannot be null here: stored is true only with a descriptor, and the constructor
    // gets that from the record. The call comes after Store so that the descriptor already holds
    // the new limits.
    m_pRecord->GetRecordInfo()->SaveUserLimits(m_nFieldId);
    CKsDialog::accept();
}

template <class T>
bool CEndreGrenserDialog::Store(const Family<T>& family)
{
    // The values are collected locally first, so input that fails at a later row leaves the
    // descriptor untouched.
    std::array<T, rowCount> value{};
    for (int row = 0; row < rowCount; ++row) {
        const std::string text = m_Edits[row]->text().toStdString();
        // Every row is parsed, ticked or not, since the setters below need a value for each user
        // row. In a whole-number field the text "abc" gives the message with "et heltall" and puts
        // the focus on that edit.
        if ((KsCountry().*family.parse)(text, value[row]) != CKsCountrySettings::parseOk) {
            KsMessageBox("Kan ikke konvertere \"" + text + "\" til " + family.typeName + ".", KsMb::ok | KsMb::iconError);
            m_Edits[row]->setFocus();
            return false;
        }
    }
    // The fixed rows count too: their disabled boxes keep the ticks the constructor gave them, so
    // their bits are carried over into flags unchanged.
    std::array<bool, rowCount> set{};
    unsigned flags = 0;
    for (int row = 0; row < rowCount; ++row) {
        set[row] = m_Boxes[row]->isChecked();
        if (set[row])
            flags |= rows[row].flag;
    }

    const T fixLower = value[fixedLowerRow], fixUpper = value[fixedUpperRow];
    const T userLower = value[userLowerRow], userUpper = value[userUpperRow], def = value[defaultRow];
    struct Check {
        bool fails;
        int messageId;
        Row focus;
    };
    // A limit takes part only when its box is ticked, and equal values pass because the
    // comparisons are strict. With fixed limits 0 and 100 and user limits 10 and 50, a default of
    // 5 gives 27159, as it is below 10. Raising the user upper limit to 120 gives 27158, and a
    // user lower limit of 60 against an upper of 50 gives 27156.
    const Check checks[] = {
        {set[fixedLowerRow] && set[fixedUpperRow] && fixUpper < fixLower, 27155, fixedLowerRow},
        {set[userLowerRow] && set[userUpperRow] && userUpper < userLower, 27156, userLowerRow},
        {set[userLowerRow] && set[fixedLowerRow] && userLower < fixLower, 27157, userLowerRow},
        {set[userUpperRow] && set[fixedUpperRow] && userUpper > fixUpper, 27158, userUpperRow},
        {set[defaultRow] && ((set[fixedLowerRow] && def < fixLower) || (set[fixedUpperRow] && def > fixUpper)
                             || (set[userLowerRow] && def < userLower) || (set[userUpperRow] && def > userUpper)),
         27159, defaultRow},
    };
    // Only the first failing check is reported, so the order of the table decides which message
    // the user sees when several fail. Returning here, before the setters, keeps the descriptor as
    // it was.
    for (const Check& check : checks) {
        if (check.fails) {
            ShowMessageId(check.messageId, KsMb::ok | KsMb::iconError);
            m_Edits[check.focus]->setFocus();
            return false;
        }
    }

    (m_pInfo->*family.setUserLower)(userLower);
    (m_pInfo->*family.setUserUpper)(userUpper);
    (m_pInfo->*family.setDefault)(def);
    // The values of unticked rows have been written as well; it is these bits that record which
    // limits are set, and the constructor reads such bits back to tick the boxes.
    m_pInfo->SetUserLimitFlags(flags);
    return true;
}
