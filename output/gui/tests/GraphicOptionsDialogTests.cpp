// "Grafikk alternativer" on its own, offscreen: fields in, fields out.
#include "GrafikkOpsjonerDialog.h"
#include "KsControls.h"
#include "KsUserInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using D = CGrafikkOpsjonerDialog;

struct GraphicOptionsTest : ::testing::Test {
    void Show()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QCheckBox* Box(int id) { return dialog.findChild<QCheckBox*>(QString::number(id)); }

    KsRecordingMessageSink messages;
    KsScopedMessageSink scopedSink{&messages};
    CGrafikkOpsjonerDialog dialog;
};
}

TEST_F(GraphicOptionsTest, DefaultsAreThoseOfTheDialog)
{
    EXPECT_EQ(dialog.windowTitle(), "Grafikk alternativer");
    for (int flag = 0; flag < D::flagCount; ++flag)
        EXPECT_EQ(dialog.m_flags[flag], 0) << flag;
    for (int e = 0; e < D::enableCount; ++e)
        EXPECT_EQ(dialog.m_enabled[e], 1) << e;
    EXPECT_FLOAT_EQ(dialog.m_fGridSpacing, 100);
    EXPECT_FLOAT_EQ(dialog.m_fGridMin, 1);
    EXPECT_FLOAT_EQ(dialog.m_fGridMax, 1000);
    EXPECT_FLOAT_EQ(dialog.m_fZoom, 100);
    EXPECT_FLOAT_EQ(dialog.m_fZoomMin, 50);
    EXPECT_FLOAT_EQ(dialog.m_fZoomMax, 500);
}

// The flags come out as the boxes were left; a disabled box and edit keep their values, and the
// first flag, which no box shows, goes through unchanged.
TEST_F(GraphicOptionsTest, DisabledControlsAndTheFirstFlagKeepTheirValues)
{
    dialog.m_flags[D::flagFirst] = 5;
    dialog.m_flags[D::flagGrid] = 1;
    dialog.m_enabled[D::flagGrid] = 0;
    dialog.m_enabled[D::enableGridSpacing] = 0;
    dialog.m_fGridSpacing = 12.5f;
    Show();
    EXPECT_EQ(dialog.GetGridEdit()->GetWidget()->text(), "12") << "whole millimetres only";
    EXPECT_FALSE(dialog.GetGridEdit()->GetWidget()->isEnabled());
    EXPECT_FALSE(Box(23173)->isEnabled());
    EXPECT_TRUE(Box(23173)->isChecked());
    dialog.GetGridEdit()->GetWidget()->setText("300");
    Box(23170)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(dialog.m_fGridSpacing, 12.5f);
    EXPECT_FLOAT_EQ(dialog.m_fZoom, 100.0f) << "shown and left as it was";
    EXPECT_EQ(dialog.m_flags[D::flagFirst], 5);
    EXPECT_EQ(dialog.m_flags[D::flagGrid], 1);
    EXPECT_EQ(dialog.m_flags[D::flagStatusBar], 1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(GraphicOptionsTest, LettersInTheZoomEditAreSaidAndKeepTheDialogOpen)
{
    Show();
    dialog.GetGridEdit()->GetWidget()->setText("250");
    dialog.GetZoomEdit()->GetWidget()->setText("abc");
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text.rfind("Kan ikke konvertere \"abc\" til et tall.", 0), 0u) << messages.messages[0].text;
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetZoomEdit()->GetWidget());
    EXPECT_FLOAT_EQ(dialog.m_fZoom, 100.0f);
    // A zoom beyond its limits is refused with them; one within is taken.
    dialog.GetZoomEdit()->GetWidget()->setText("600");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text.rfind("Grensene for gyldige verdier er 50 og 500.", 0), 0u) << messages.messages[1].text;
    dialog.GetZoomEdit()->GetWidget()->setText("300");
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FLOAT_EQ(dialog.m_fGridSpacing, 250.0f);
    EXPECT_FLOAT_EQ(dialog.m_fZoom, 300.0f);
}
