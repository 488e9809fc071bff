/*
 * Checks that an EnterComoTab event filter makes Enter, or keypad Enter, on a closed QComboBox act
 * like Tab, consuming the key, and that EnviarTab moves the focus along the tab order from the
 * widget it is given. The fixture lays out three controls, shows and activates the window and
 * gives the focus to the combo box before each test. An EnterWatcher on the window tells whether a
 * key press got past the combo box.
 */
#include "platform/ui/EnviarTab.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Notes whether an Enter key press reached the widget it watches.
class EnterWatcher : public QObject
{
public:
    bool enterSeen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The flag is sticky: once a Return press is seen it stays true until the test resets it
        // by hand, so later events cannot clear it.
        enterSeen = enterSeen || (event->type() == QEvent::KeyPress
                                  && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return);
        // Returning false lets every event go on, so watching never changes what the watched
        // widget does with it.
        return false;
    }
};

// A window with a closed drop-down list between two fields.
class EnviarTabTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&ventana);
        layout->addWidget(primero);
        layout->addWidget(lista);
        layout->addWidget(siguiente);
        lista->addItems({QStringLiteral("Contado"), QStringLiteral("Crédito")});
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        // Focus checks only hold in the active window, so the test stops here if the window never
        // becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        lista->setFocus();
        ASSERT_TRUE(lista->hasFocus());
    }

    // Declared before ventana, so it is destroyed after the window whose combo box has it
    // installed as a filter.
    EnterComoTab enterComoTab;
    QWidget ventana;
    // Children of ventana, so the window deletes them; they are created in this order, which gives
    // the default tab order primero, lista, siguiente.
    QLineEdit *primero = new QLineEdit(&ventana);
    QComboBox *lista = new QComboBox(&ventana);
    QLineEdit *siguiente = new QLineEdit(&ventana);
};

TEST_F(EnviarTabTest, EnterMovesOnLikeTabOnlyWhereTheFilterIs)
{
    // The list leaves Enter to its window, where a default button would take it.
    EnterWatcher window;
    ventana.installEventFilter(&window);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_TRUE(window.enterSeen);

    window.enterSeen = false;
    // From here on, Enter on lista must move the focus to siguiente and never reach the window's
    // watcher.
    lista->installEventFilter(&enterComoTab);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(siguiente->hasFocus());
    EXPECT_FALSE(window.enterSeen) << "Enter must be consumed";
    // Index 0 shows that Enter did not change the item chosen in the closed list.
    EXPECT_EQ(lista->currentIndex(), 0);

    lista->setFocus();
    // Keypad Enter arrives as Key_Enter with KeypadModifier, a different key from Return, and must
    // move on as well.
    QTest::keyClick(lista, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(siguiente->hasFocus());
}

TEST_F(EnviarTabTest, SendsTheFocusToTheNextControl)
{
    primero->setFocus();
    EnviarTab(primero);
    EXPECT_TRUE(lista->hasFocus());
    EnviarTab(lista);
    EXPECT_TRUE(siguiente->hasFocus());
}

} // namespace
