/*
 * Drives frmPrincipal's change-company command through the real login dialog, on SQLite only.
 * SetUp seeds two companies, with lock-out parameters stored for company 2 only, and two users in
 * a group allowed into both companies. It also copies the menu file into a temporary directory and
 * opens the window on company 1. Each test hands a list of logins to LoginDialogScript, runs
 * CambiarEmpresa and then checks three things: the resulting company code, the audit rows written
 * for the user, and the last message recorded by the test session.
 */
#include "startup/CambioClave.h"
#include "support/SesionDePrueba.h"
#include "components/cipher/PasswordHash.h"
#include "shell/Comandos.h"
#include "shell/ui/frmPrincipal.h"
#include "startup/ui/frmInicio.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class NoChange : public DialogoCambioClave
{
public:
    // Always answers false, so no password-change step runs after a successful login.
    bool mostrar(clsEmpresa &, const Connection &, int) override { return false; }
};

struct Typed
{
    QString alias;
    QString password;
    // Defaults to company 2, so a login that is not refused moves the window away from company 1.
    int empresa = 2;
};

// Stands in for the user at the login dialog: each time it shows, types the next login and
// accepts, or cancels when none is left.
class LoginDialogScript : public QObject
{
public:
    explicit LoginDialogScript(QList<Typed> logins) : m_logins(std::move(logins))
    {
        // The login dialog is modal and ejecutarComando does not return while it is open. The
        // timer polls every 5 ms from inside the dialog's event loop and stops when the script is
        // destroyed at the end of changeCompany.
        connect(&m_timer, &QTimer::timeout, this, &LoginDialogScript::answer);
        m_timer.start(5);
    }

private:
    void answer()
    {
        // Ticks that arrive while no visible frmInicio is the active modal widget are ignored.
        auto *form = qobject_cast<frmInicio *>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        // Once the scripted logins run out, the next time the dialog shows it is cancelled, which
        // ends the change-company command.
        if (m_logins.isEmpty()) {
            form->findChild<QPushButton *>(QStringLiteral("cmdCancelar"))->click();
            return;
        }
        const Typed typed = m_logins.takeFirst();
        form->findChild<QLineEdit *>(QStringLiteral("txtUsuario"))->setText(typed.alias);
        form->findChild<QLineEdit *>(QStringLiteral("txtClave"))->setText(typed.password);
        auto *companies = form->findChild<QComboBox *>(QStringLiteral("cboEmpresa"));
        // The company is chosen by item data rather than by position; if no item carries that
        // code, findData gives -1 and nothing is selected.
        companies->setCurrentIndex(companies->findData(typed.empresa));
        form->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    }

    QList<Typed> m_logins;
    QTimer m_timer;
};

// "Cambiar de Empresa" lets the user in as the login does: the same letter-case rule, the same
// lock-out and the same audit rows.
class CambioEmpresaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Connection &c = db->main;
        db->installSchema();
        c.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Uno'), (2, 'Dos')"));
        c.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave, Tipo) VALUES "
                                 "(1, 'Seg_UsuariosNroIntentosBloqueoCuenta', 1), (2, 'Seg_UsuariosTiempoBloqueo', 1)"));
        // Values exist only for company 2, the company each login targets: three attempts before
        // lock-out and a lock time of 10.
        c.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES (2, 1, '3'), (2, 2, '10')"));
        // Ana stores a hash of her mixed-case password and a hash of its lower-case form. Luis has
        // plain text and an empty lower-case column.
        c.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, PasswordMinusculas, Nombre) VALUES "
                                 "(5, 'ana', ?, ?, 'Ana'), (6, 'luis', 'Otra1', '', 'Luis')"),
                  {PasswordHash::hash(QStringLiteral("Secreta1")), PasswordHash::hash(QStringLiteral("secreta1"))});
        c.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 1), (6, 1)"));
        c.execute(QStringLiteral("INSERT INTO SGD_Empresas_Grupos (Cod_Empresa, Cod_Grupo) VALUES (1, 1), (2, 1)"));
        // The window's Entorno points at dir, so the menu file must sit in its Menus folder before
        // the window is built.
        QDir(dir.path()).mkpath(QStringLiteral("Menus"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"),
                                dir.filePath(QStringLiteral("Menus/Zelvorin_Principal.xml"))));

        prueba = std::make_unique<SesionDePrueba>(*db);
        ventana = std::make_unique<frmPrincipal>(prueba->sesion,
                                                 frmPrincipal::Entorno{dir.path(), dir.filePath(QStringLiteral("usuario.ini")), {}},
                                                 noChange, [] {});
        ventana->setCodigoEmpresa(1);
        ventana->show();
        ventana->Cargar();
    }

    void TearDown() override
    {
        ventana.reset();
        prueba.reset();
        // db is reset explicitly so that it goes before dir and noChange, which would otherwise be
        // destroyed before it.
        db.reset();
    }

    void changeCompany(QList<Typed> logins)
    {
        // Recorded dialogs are cleared first, so lastText and count describe only this attempt.
        prueba->dialogos.clear();
        LoginDialogScript script(std::move(logins));
        ventana->ejecutarComando(Comando::CambiarEmpresa);
    }

    // Returns the operation codes of the user's audit rows in insertion order.
    QList<int> audits(int usuario) const
    {
        QList<int> codes;
        ResultSet rows = db->main.query(QStringLiteral("SELECT Operacion FROM SGD_Usuarios_Auditoria WHERE Cod_Usuario = ? ORDER BY Id"),
                                        {usuario});
        while (rows.next())
            codes << rows.integer(QStringLiteral("Operacion"));
        return codes;
    }

    std::unique_ptr<TestDatabase> db = std::make_unique<TestDatabase>(Engine::SQLite);
    QTemporaryDir dir;
    NoChange noChange;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<frmPrincipal> ventana;
};

TEST_F(CambioEmpresaTest, WrongPasswordsLockTheAccountAsAtLogin)
{
    const QString wrong = QStringLiteral("Incorrecta");
    changeCompany({{QStringLiteral("ana"), wrong}, {QStringLiteral("ana"), wrong}, {QStringLiteral("ana"), wrong}});
    EXPECT_EQ(ventana->CodigoEmpresa(), 1);
    // Three refused attempts write three rows of code 2 and a further row of code 3.
    EXPECT_EQ(audits(5), (QList<int>{2, 2, 2, 3}));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("No se ha efectuado el cambio de empresa."));

    // Even the right password is refused while the lock lasts.
    changeCompany({{QStringLiteral("ana"), QStringLiteral("Secreta1")}});
    EXPECT_EQ(ventana->CodigoEmpresa(), 1);
    // mid(4) skips the rows from the first attempt: the correct password during the lock adds one
    // row, code 7.
    EXPECT_EQ(audits(5).mid(4), (QList<int>{7}));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("Cuenta bloqueada, espere 10 minutos."));
}

TEST_F(CambioEmpresaTest, TheLoginsLetterCaseRuleLetsTheUserIn)
{
    // Alias and password typed in upper case are still accepted: the company changes and one row
    // of code 0 is written.
    changeCompany({{QStringLiteral("ANA"), QStringLiteral("SECRETA1")}});
    EXPECT_EQ(ventana->CodigoEmpresa(), 2);
    EXPECT_EQ(audits(5), (QList<int>{0}));
    EXPECT_EQ(prueba->dialogos.count(), 0);
}

TEST_F(CambioEmpresaTest, AnotherUsersPasswordDoesNotChangeTheCompany)
{
    // Luis's own credentials are accepted (audit 0), but he is not the session's user, so the
    // company stays 1.
    changeCompany({{QStringLiteral("luis"), QStringLiteral("Otra1")}});
    EXPECT_EQ(ventana->CodigoEmpresa(), 1);
    EXPECT_EQ(audits(6), (QList<int>{0}));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("Solo el usuario de la sesión puede cambiar de empresa."));
}

} // namespace
