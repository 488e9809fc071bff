#include "shell/ui/MensajeEspera.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QWidget *ventanaEspera()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMsg"))
            return w;
    return nullptr;
}

QString textoEspera()
{
    return ventanaEspera()->findChild<QLabel *>(QStringLiteral("lblMsg"))->text();
}

// Notes whether the widget it watches was painted.
class PaintWatcher : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// The shared window outlives each test: every test leaves it hidden with the pointer restored.
class MensajeEsperaTest : public testing::Test
{
protected:
    void TearDown() override
    {
        MensajeEspera(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

TEST_F(MensajeEsperaTest, HidingWhatWasNeverShownDoesNothing)
{
    const QWidget *antes = ventanaEspera();
    MensajeEspera(false);
    MensajeEspera(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (antes) {
        EXPECT_FALSE(antes->isVisible());
    }
}

TEST_F(MensajeEsperaTest, ShowsPaintedTextUnderTheWaitPointerAndHides)
{
    MensajeEspera(true, QStringLiteral("Cargando..."));
    QWidget *ventana = ventanaEspera();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->windowHandle()->isExposed());
    EXPECT_TRUE(ventana->windowFlags().testFlags(Qt::Tool | Qt::FramelessWindowHint));
    EXPECT_EQ(textoEspera(), QStringLiteral("Cargando..."));
    EXPECT_FALSE(ventana->grab().isNull());
    // No window is active here: centred on the screen.
    const QPoint centro = ventana->screen()->availableGeometry().center();
    EXPECT_LE((ventana->frameGeometry().center() - centro).manhattanLength(), 1);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Showing again keeps the text and pushes no second wait pointer.
    MensajeEspera(true);
    EXPECT_EQ(textoEspera(), QStringLiteral("Cargando..."));

    MensajeEspera(false);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    MensajeEspera(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The window is kept for the next use, and its new text is painted before the caller blocks.
    PaintWatcher watcher;
    ventana->findChild<QLabel *>(QStringLiteral("lblMsg"))->installEventFilter(&watcher);
    MensajeEspera(true, QStringLiteral("Guardando..."));
    EXPECT_EQ(ventanaEspera(), ventana);
    EXPECT_EQ(textoEspera(), QStringLiteral("Guardando..."));
    EXPECT_TRUE(watcher.painted);
}

TEST_F(MensajeEsperaTest, WidthFollowsTheText)
{
    MensajeEspera(true, QStringLiteral("Un momento"));
    const int corto = ventanaEspera()->width();
    MensajeEspera(true, QStringLiteral("Recalculando los saldos de todas las cuentas del ejercicio, espere por favor..."));
    const int largo = ventanaEspera()->width();
    EXPECT_GT(largo, corto);
    // Room for the picture beside even the shortest text: 2500 twips.
    EXPECT_GE(corto, 2500 * ventanaEspera()->logicalDpiX() / 1440);
    MensajeEspera(true, QStringLiteral("Un momento"));
    EXPECT_EQ(ventanaEspera()->width(), corto);
}

TEST_F(MensajeEsperaTest, OtherWaitPointersAreLeftInPlace)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    MensajeEspera(true);
    MensajeEspera(false);
    MensajeEspera(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QApplication::restoreOverrideCursor();
}

} // namespace
