/*
 * Tests the print menu and the preview as real widgets, without a person at the screen. The menu
 * is filled from hand-made entries and its actions are triggered directly. The preview blocks
 * inside show(), so a timer started beforehand reads what the test needs from the open dialog and
 * then closes it. The label report comes from the demo installation through FormulaPrinting.
 */
#include "DemoFormula.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "reports/FormulaPrinting.h"
#include "reports/PrintMenu.h"
#include "reports/ReportPreview.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Gives the visible actions in menu order, with "-" for a separator, so a whole menu compares as
// one list.
QStringList visibleTexts(const QMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.actions())
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST(PrintWindowsTest, MenuShowsEditingOnlyToTheAdministratorAndPrintsEachEntrysFile)
{
    using Kind = PrintMenuEntry::Kind;
    const QVector<PrintMenuEntry> entries = {{Kind::Template, QStringLiteral("Isti"), QStringLiteral("a.fr3")},
                                             {Kind::Separator, QString(), QStringLiteral("crta.fr3")},
                                             {Kind::Template, QStringLiteral("Isti"), QStringLiteral("B.fr3")}};
    struct Case
    {
        bool administrator;
        QStringList texts;
    };
    // The administrator's menu has one more item and a separator in front; the entries after them
    // stay the same.
    for (const Case &c : {Case{false, {"Isti", "-", "Isti"}}, Case{true, {"Urejanje izpisov", "-", "Isti", "-", "Isti"}}}) {
        SCOPED_TRACE(c.administrator);
        PrintMenu menu(entries, c.administrator);
        EXPECT_EQ(visibleTexts(menu), c.texts);
        QStringList printed;
        menu.onPrint = [&](const QString &file) { printed << file; };
        // Separators and the item that opens a submenu are left out, so the same two files are
        // expected in both cases.
        for (QAction *action : menu.actions())
            if (!action->isSeparator() && !action->menu())
                action->trigger();
        EXPECT_EQ(printed, (QStringList{"a.fr3", "B.fr3"}));
    }
}

TEST(PrintWindowsTest, PreviewUsesTheTemplatesPageAndRefusesABadOne)
{
    AppContext::instance().formats = FormatSettings(QLatin1Char(','), QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
    const QDir demo(qEnvironmentVariable("PIGMORA_DEMO_DIR"));
    FormulaPrinting printing(demo.path(), demo.filePath(QStringLiteral("Izpisi")), QStringLiteral("windows-1250"));
    std::optional<Report> label = printing.prepare(FormulaPrinting::LabelName, DemoFormula::input());
    ASSERT_TRUE(label.has_value());
    UserSettings settings;
    // Nobody is there to answer a message box; the texts are read through lastText() instead.
    MessageBox::setUnattended(true);

    QSizeF previewPage;
    int exportActions = 0;
    // Looks for the dialog until it is open, then closes it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(window); dialog && dialog->isVisible()) {
                // Read before reject(), while the dialog is certain to exist.
                previewPage = dialog->printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
                exportActions = int(dialog->findChildren<QAction *>(QStringLiteral("actExportPdf")).size());
                dialog->reject();
            }
    });
    closer.start(50);
    EXPECT_TRUE(ReportPreview::show(nullptr, *label, settings)) << MessageBox::lastText().toStdString();
    closer.stop();
    // The full rectangle includes the margins, so this is the whole label of 100 x 36 mm; half a
    // millimetre allows for rounding.
    EXPECT_NEAR(previewPage.width(), 100, 0.5);
    EXPECT_NEAR(previewPage.height(), 36, 0.5);
    EXPECT_EQ(exportActions, 1);

    // Loaded without prepare(), so the report has none of the formula's data, and show() must
    // return false.
    Report broken = Report::fromFile(demo.filePath(QStringLiteral("Izpisi/Recept.fr3")));
    EXPECT_FALSE(ReportPreview::show(nullptr, broken, settings));
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("Recept.fr3, line"))) << MessageBox::lastText().toStdString();
}

} // namespace
