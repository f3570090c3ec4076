/*
 * Shows a translucent picture in the middle of the primary screen while the main window is built
 * and logs in. FormActivate() drives the start: it either hides the splash and shows the main
 * window, or ends in failedStart(). The splash owns the main window through m_mainForm and deletes
 * it in its destructor, so it must outlive that window's use.
 */
#include "ui/main/TfrmSplashScreen.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "ui/main/TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplashScreen::TfrmSplashScreen(const QString &installDir, const CommandLine &commandLine)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen)
    , m_installDir(installDir)
    , m_commandLine(commandLine)
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    setFixedSize(490, 525);
    setWindowOpacity(180.0 / 255.0);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(QDir(installDir).filePath(QStringLiteral("splash.png"))));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    // Example: on a 1920 x 1080 screen at the origin the centre is (959, 539) and that of the
    // splash (244, 262), so it moves to (715, 277).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmSplashScreen::~TfrmSplashScreen()
{
    delete m_mainForm;
}

TMainForm *TfrmSplashScreen::FormActivate()
{
    // Lets the splash paint itself before the constructor below keeps the thread busy.
    QApplication::processEvents();
    try {
        m_mainForm = new TMainForm(m_installDir, m_commandLine);
        if (!m_mainForm->loggedIn())
            return failedStart();
        m_mainForm->PreActivate();
    } catch (const std::exception &error) {
        // If the constructor itself threw, m_mainForm is still null and the delete in
        // failedStart() does nothing.
        AppContext::instance().messages->error(errorMessage(error));
        return failedStart();
    }
    setWindowOpacity(0.0);
    hide();
    m_mainForm->setWindowModality(Qt::ApplicationModal);
    m_mainForm->show();
    return m_mainForm;
}

TMainForm *TfrmSplashScreen::failedStart()
{
    // A window without a login has nothing to join the weighing or printing to: it goes at once.
    delete m_mainForm;
    // Cleared so that the destructor does not delete the window a second time.
    m_mainForm = nullptr;
    hide();
    QApplication::exit(1);
    return nullptr;
}
