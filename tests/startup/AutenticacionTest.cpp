/*
 * Tests for the login sequence of Autenticacion against a database prepared row by row, on each
 * engine the fixture is instantiated for. prepare wipes the user, group, audit and parameter-value
 * tables, then writes one user (code 5, alias 'ana') whose password is stored in one of several
 * forms. login then runs AutenticarUsuario with a fresh clsEmpresa and Autenticacion, so only the
 * database carries state from one attempt to the next. Each scenario then checks the result, the
 * audit codes, the counter, the lock date, the rewritten hashes and the last dialog. Further tests
 * cover parallel failures, the hashing cost of unknown aliases, setting a password, the first-run
 * administrator and the password change rules.
 */
#include "startup/CambioClave.h"
#include "support/ScriptedDialogService.h"
#include "startup/Autenticacion.h"
#include "support/TestDatabase.h"
#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/ManualClock.h"

#include <atomic>
#include <latch>
#include <sodium.h>
#include <thread>
#include <vector>

namespace {

// The fixed time the ManualClock starts at; lock dates and FechaAut are expected relative to it.
const QDateTime now(QDate(2026, 12, 13), QTime(10, 0, 0));
// Stored in FechaBloqueo and FechaAut to mean no lock and no recorded login; the expectations
// compare against it, never against a null date.
const QDateTime noDate(QDate(1900, 1, 1), QTime(0, 0));
// An Argon2i hash of "Secreta1": a variant of the algorithm other than the one the program writes.
const QString argon2iSecreta1 = QStringLiteral("$argon2i$v=19$m=8,t=3,p=1$Oll+vW5P63rOUahQgY5EEA$YAESGBSzJAHXUkUTLZ3mOR4a7moUVPPE5hcKlg9StVY");
// A hash in a variant the program cannot check.
const QString argon2d = QStringLiteral("$argon2d$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA");

// An Argon2id hash made with weaker settings than the program's.
QString weakHash(const QString &password)
{
    // crypto_pwhash_STRBYTES is the size libsodium needs for the encoded, zero-terminated hash
    // string.
    char stored[crypto_pwhash_STRBYTES];
    const QByteArray text = password.toUtf8();
    // The minimum ops and memory limits give a valid Argon2id hash that still counts as weaker
    // than the program's settings; a nonzero return means libsodium could not hash and is turned
    // into bad_alloc.
    if (crypto_pwhash_str_alg(stored, text.constData(), text.size(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::bad_alloc();
    // The encoded hash is plain ASCII, so Latin-1 decoding keeps it unchanged.
    return QString::fromLatin1(stored);
}

// Replaces the password change dialog with a preset answer and counts how many times the login
// asked for it.
class ScriptedPasswordChange : public DialogoCambioClave
{
public:
    // The arguments are ignored: every call only increments shown and returns answer.
    bool mostrar(clsEmpresa &, const Connection &, int) override
    {
        ++shown;
        return answer;
    }
    bool answer = false;
    int shown = 0;
};

// Company parameter values; prepare writes them in field order as the values of parameters 1 to 5
// for company 1.
struct Parametros
{
    // When true, the typed password must match its letter case; when false the cases show that a
    // password typed in other capitals is still accepted.
    bool segura = false;
    int intentos = 0;    // failures that lock; 0 = locking off
    int minutos = 0;     // lock duration
    int caducidad = 0;   // password lifetime in days
    // When true, a user without accesoCentral is refused with audit code 8.
    bool oficinaCentral = false;
};

// The single user row prepare writes, and whether it is linked to group 2 and group 2 to company
// 1.
struct UsuarioGuardado
{
    QString password = QStringLiteral("Secreta1");   // as the user chose it
    // How it is stored: today's hashes, weaker hashes, plain or enciphered by earlier versions,
    // or the Argon2i and Argon2d texts above (the forms that ignore `password`).
    enum Forma { Hash, Debil, Plana, Cifrada, Argon2i, Argon2d } forma = Hash;
    // Initial IntentosAut, the count of failed logins.
    int intentos = 0;
    // Initial FechaBloqueo; a time after now keeps the account locked.
    QDateTime bloqueo = noDate;
    // ForzarPass: the login asks for a password change and is refused if the change is declined.
    bool forzar = false;
    bool accesoCentral = false;
    // Twelve days before now, well inside the 30-day lifetime the expiry cases use; stored at the
    // start of that day.
    QDate fechaPassword = QDate(2026, 12, 1);
    bool conGrupo = true;
    bool empresaVinculada = true;   // SGD_Empresas_Grupos links company 1 to the user's group
};

// One login scenario: the inputs first, then the expected outcome.
struct Caso
{
    const char *nombre;
    Parametros parametros;
    UsuarioGuardado usuario;
    QString alias = QStringLiteral("ana");
    QString tecleada = QStringLiteral("Secreta1");
    // Zero logs in without a company, which skips the company-to-group check.
    int empresa = 1;
    // What ScriptedPasswordChange answers if the login asks for a change.
    bool cambioAceptado = false;
    // Expected
    bool acepta = false;
    // Operacion codes expected in SGD_Usuarios_Auditoria, in insertion order; when the first is 0
    // or 4, FechaAut is expected to become now.
    QList<int> auditoria;
    // Expected IntentosAut afterwards.
    int intentos = 0;
    // Expected FechaBloqueo afterwards.
    QDateTime bloqueo = noDate;
    QString mensaje;   // the last message shown; empty = none
};

class AutenticacionTest : public EngineTest
{
protected:
    // Creates company 1 and the five parameters with ids 1 to 5, matching the order in which
    // prepare writes Parametros.
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Uno')"));
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave, Tipo) VALUES "
                                        "(1, 'Seg_UsuariosContraseñaSegura', 2), (2, 'Seg_UsuariosNroIntentosBloqueoCuenta', 1), "
                                        "(3, 'Seg_UsuariosTiempoBloqueo', 1), (4, 'Seg_UsuariosCaducidadContraseña', 1), (5, 'OficinaCentral', 2)"));
    }

    // Must run before each scenario: it deletes every row the previous one may have written, so
    // the cases stay independent of their order.
    void prepare(const Parametros &p, const UsuarioGuardado &u)
    {
        const Connection &c = db->main;
        for (const char *table : {"Empresas_Parametros_Valores", "SGD_Usuarios", "SGD_Usuarios_Grupos", "SGD_Empresas_Grupos",
                                  "SGD_Usuarios_Auditoria"})
            c.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Index id - 1 pairs each value with parameter id: segura with 1, intentos with 2 and so
        // on to oficinaCentral with 5.
        const QList<int> values = {p.segura ? 1 : 0, p.intentos, p.minutos, p.caducidad, p.oficinaCentral ? 1 : 0};
        for (int id = 1; id <= values.size(); ++id)
            c.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES (1, ?, ?)"),
                      {id, QString::number(values.at(id - 1))});

        // Filled only for the two hashed forms; the other forms write no lower-case hash, and the
        // accepted cases show the login writing one.
        QString lower;
        switch (u.forma) {
        case UsuarioGuardado::Hash:
            // Kept in the member so a refused case can check that the Password column was not
            // rewritten.
            stored = PasswordHash::hash(u.password);
            lower = PasswordHash::hash(u.password.toLower());
            break;
        case UsuarioGuardado::Debil:
            stored = weakHash(u.password);
            lower = weakHash(u.password.toLower());
            break;
        case UsuarioGuardado::Plana: stored = u.password; break;
        case UsuarioGuardado::Cifrada: stored = clsCifrado::Cifrar(u.password, clsCifrado::ClavePredeterminada()); break;
        case UsuarioGuardado::Argon2i: stored = argon2iSecreta1; break;
        case UsuarioGuardado::Argon2d: stored = argon2d; break;
        }
        // Code 5 is what login expects AutenticarUsuario to report on success.
        c.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, PasswordMinusculas, Nombre, AccesoCentral, "
                                 "FechaBloqueo, IntentosAut, FechaPassword, ForzarPass) VALUES (5, 'ana', ?, ?, 'Ana', ?, ?, ?, ?, ?)"),
                  {stored, lower, u.accesoCentral, u.bloqueo, u.intentos, u.fechaPassword.startOfDay(), u.forzar});
        // User 5 in group 2; without it the login is refused with audit 9.
        if (u.conGrupo)
            c.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 2)"));
        // Group 2 granted company 1; without it a login into company 1 is refused with audit 10.
        if (u.empresaVinculada)
            c.execute(QStringLiteral("INSERT INTO SGD_Empresas_Grupos (Cod_Empresa, Cod_Grupo) VALUES (1, 2)"));
    }

    // code starts at -1 so the check proves AutenticarUsuario writes it: 5 on acceptance, 0 on
    // refusal.
    bool login(const QString &alias, const QString &password, int empresa, ScriptedPasswordChange &change)
    {
        clsEmpresa context(db->main, clock);
        Autenticacion seguridad(db->main, clock, dialogs);
        int code = -1;
        const bool ok = seguridad.AutenticarUsuario(code, alias, password, empresa, context, change);
        EXPECT_EQ(code, ok ? 5 : 0);
        return ok;
    }

    // Ordered by Id, so the list shows the audit codes in the order they were written.
    QList<int> audits() const
    {
        QList<int> codes;
        ResultSet rows = db->main.query(QStringLiteral("SELECT Operacion FROM SGD_Usuarios_Auditoria ORDER BY Id"));
        while (rows.next())
            codes << rows.integer(QStringLiteral("Operacion"));
        return codes;
    }

    // Moves only when a test advances it, so lock and expiry arithmetic is exact.
    ManualClock clock{now};
    ScriptedDialogService dialogs;
    QString stored;   // the Password column as prepared
};

// Runs every Caso against a freshly prepared database and checks result, audit trail, user row and
// last dialog.
TEST_P(AutenticacionTest, LoginCases)
{
    const QString wrong = QStringLiteral("Incorrecta");
    const QString refused = QStringLiteral("Usuario y/o contraseña incorrectos");
    // Case-insensitive passwords, lock after 3 failures, lock for 10 minutes.
    const Parametros lock{false, 3, 10};
    const QString locked10 = refused + QStringLiteral(".\r\nCuenta bloqueada temporalmente durante 10 minutos.");
    // Worked examples: with intentos 2 a wrong password is the third failure, so it writes audits
    // 2 then 3, resets the counter to 1 and locks until now + 600 s; with the lock at now + 330 s
    // the message says 5 minutes; with 0 lock minutes or 0 attempts the counter just grows (7 to
    // 8, 9 to 10). The expiry cases set the last change 31 and 30 days before now.
    const QList<Caso> cases = {
        {.nombre = "correcta con empresa", .acepta = true, .auditoria = {0}},
        {.nombre = "sin empresa no hay vínculo que mirar", .usuario = {.empresaVinculada = false}, .empresa = 0, .acepta = true,
         .auditoria = {4}},
        {.nombre = "empresa no vinculada a sus grupos", .usuario = {.empresaVinculada = false}, .auditoria = {10},
         .mensaje = QStringLiteral("El usuario no tiene acceso a esta empresa. Consulte al administrador del sistema.")},
        {.nombre = "alias en otras mayúsculas", .alias = QStringLiteral("ANA"), .acepta = true, .auditoria = {0}},
        {.nombre = "tercer fallo bloquea", .parametros = lock, .usuario = {.intentos = 2}, .tecleada = wrong,
         .auditoria = {2, 3}, .intentos = 1, .bloqueo = now.addSecs(600), .mensaje = locked10},
        {.nombre = "bloqueada rechaza la correcta", .parametros = lock, .usuario = {.intentos = 1, .bloqueo = now.addSecs(330)},
         .auditoria = {7}, .intentos = 1, .bloqueo = now.addSecs(330), .mensaje = QStringLiteral("Cuenta bloqueada, espere 5 minutos.")},
        {.nombre = "contador pasado el límite bloquea", .parametros = lock, .usuario = {.intentos = 5}, .tecleada = wrong,
         .auditoria = {2, 3}, .intentos = 1, .bloqueo = now.addSecs(600), .mensaje = locked10},
        {.nombre = "sin minutos nunca bloquea", .parametros = {false, 3, 0}, .usuario = {.intentos = 7}, .tecleada = wrong,
         .auditoria = {2}, .intentos = 8, .mensaje = refused},
        {.nombre = "bloqueo desactivado", .parametros = {false, 0, 10}, .usuario = {.intentos = 9}, .tecleada = wrong,
         .auditoria = {2}, .intentos = 10, .mensaje = refused},
        {.nombre = "mayúsculas sin contraseña segura", .tecleada = QStringLiteral("SECRETA1"), .acepta = true, .auditoria = {0}},
        {.nombre = "mayúsculas con contraseña segura", .parametros = {.segura = true}, .tecleada = QStringLiteral("SECRETA1"),
         .auditoria = {2}, .intentos = 1, .mensaje = refused},
        {.nombre = "antigua en claro, mayúsculas", .usuario = {.forma = UsuarioGuardado::Plana}, .tecleada = QStringLiteral("SECRETA1"),
         .acepta = true, .auditoria = {0}},
        {.nombre = "antigua en claro, segura", .parametros = {.segura = true}, .usuario = {.forma = UsuarioGuardado::Plana},
         .tecleada = QStringLiteral("SECRETA1"), .auditoria = {2}, .intentos = 1, .mensaje = refused},
        {.nombre = "débil, sólo las minúsculas", .usuario = {.forma = UsuarioGuardado::Debil}, .tecleada = QStringLiteral("SECRETA1"),
         .acepta = true, .auditoria = {0}},
        {.nombre = "débil, exacta", .parametros = {.segura = true}, .usuario = {.forma = UsuarioGuardado::Debil}, .acepta = true,
         .auditoria = {0}},
        {.nombre = "Argon2i con su contraseña", .parametros = {.segura = true}, .usuario = {.forma = UsuarioGuardado::Argon2i},
         .acepta = true, .auditoria = {0}},
        {.nombre = "Argon2i, el texto guardado", .usuario = {.forma = UsuarioGuardado::Argon2i}, .tecleada = argon2iSecreta1,
         .auditoria = {2}, .intentos = 1, .mensaje = refused},
        {.nombre = "Argon2d, el texto guardado", .usuario = {.forma = UsuarioGuardado::Argon2d}, .tecleada = argon2d, .auditoria = {2},
         .intentos = 1, .mensaje = refused},
        {.nombre = "antigua cifrada", .parametros = {.segura = true}, .usuario = {.forma = UsuarioGuardado::Cifrada}, .acepta = true,
         .auditoria = {0}},
        {.nombre = "alias desconocido", .parametros = lock, .usuario = {.intentos = 2}, .alias = QStringLiteral("nadie"),
         .tecleada = wrong, .intentos = 2, .mensaje = refused},
        {.nombre = "sin grupo", .usuario = {.conGrupo = false}, .auditoria = {9},
         .mensaje = QStringLiteral("El usuario no tiene un grupo asignado, no puede acceder al sistema")},
        {.nombre = "oficina central", .parametros = {.oficinaCentral = true}, .auditoria = {8},
         .mensaje = QStringLiteral("Acceso en Oficina Central no permitido. Consulte al administrador del sistema.")},
        {.nombre = "oficina central con acceso", .parametros = {.oficinaCentral = true}, .usuario = {.accesoCentral = true},
         .acepta = true, .auditoria = {0}},
        {.nombre = "cambio obligado rechazado", .usuario = {.forzar = true}, .auditoria = {0, 1}},
        {.nombre = "caducada y cambiada", .parametros = {.caducidad = 30}, .usuario = {.fechaPassword = QDate(2026, 11, 12)},
         .cambioAceptado = true, .acepta = true, .auditoria = {0}},
        {.nombre = "caduca mañana", .parametros = {.caducidad = 30}, .usuario = {.fechaPassword = QDate(2026, 11, 13)},
         .acepta = true, .auditoria = {0}},
    };
    for (const Caso &c : cases) {
        SCOPED_TRACE(c.nombre);
        prepare(c.parametros, c.usuario);
        // Clears the previous case's dialogs so the message check sees only this login.
        dialogs.clear();
        // A new object per case, so answer and shown never carry over.
        ScriptedPasswordChange change;
        change.answer = c.cambioAceptado;

        EXPECT_EQ(login(c.alias, c.tecleada, c.empresa, change), c.acepta);
        EXPECT_EQ(audits(), c.auditoria);
        ResultSet user = db->main.query(
            QStringLiteral("SELECT IntentosAut, FechaBloqueo, FechaAut, Password, PasswordMinusculas FROM SGD_Usuarios"));
        ASSERT_TRUE(user.next());
        EXPECT_EQ(user.integer(QStringLiteral("IntentosAut")), c.intentos);
        EXPECT_EQ(user.dateTime(QStringLiteral("FechaBloqueo")), c.bloqueo);
        // value(0, -1) gives -1 for an empty audit list, so a case with no audit row expects
        // FechaAut to stay at noDate.
        EXPECT_EQ(user.dateTime(QStringLiteral("FechaAut")), c.auditoria.value(0, -1) == 0 || c.auditoria.value(0, -1) == 4 ? now : noDate);
        const QString password = user.text(QStringLiteral("Password"));
        const QString minusculas = user.text(QStringLiteral("PasswordMinusculas"));
        if (c.acepta) {
            // Whatever form matched, the password as the user chose it opens the account from
            // hashes now, exactly and in small letters.
            EXPECT_TRUE(PasswordHash::verify(password, c.usuario.password)) << password.toStdString();
            EXPECT_TRUE(PasswordHash::verify(minusculas, c.usuario.password.toLower()));
            // A lower-case hash that needs no rehash was written with the program's current
            // settings, even when the login matched a weaker or older form.
            EXPECT_FALSE(PasswordHash::needsRehash(minusculas));
        } else {
            EXPECT_EQ(password, stored) << "a refused login changes no password";
        }
        // The last dialog text, or an empty string when no dialog was shown; compared with
        // mensaje, which is empty when none is expected.
        EXPECT_EQ(dialogs.count() ? dialogs.lastText() : QString(), c.mensaje);
    }
}

// After a lock the counter restarts at 1, so once the lock expires two more failures are enough to
// lock again.
TEST_P(AutenticacionTest, LockedAgainAfterTwoMoreFailures)
{
    // Lock after 3 failures, for 10 minutes; the user keeps all defaults.
    prepare({false, 3, 10}, {});
    ScriptedPasswordChange change;
    const QString wrong = QStringLiteral("x");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(login(QStringLiteral("ana"), wrong, 1, change));
    EXPECT_FALSE(login(QStringLiteral("ana"), QStringLiteral("Secreta1"), 1, change));
    // Failures 1 and 2 write 2, the third writes 2 and 3, and the correct password during the lock
    // writes 7.
    EXPECT_EQ(audits(), (QList<int>{2, 2, 2, 3, 7}));

    // Eleven minutes passes the ten-minute lock.
    clock.advance(11 * 60);
    EXPECT_FALSE(login(QStringLiteral("ana"), wrong, 1, change));
    EXPECT_FALSE(login(QStringLiteral("ana"), wrong, 1, change));
    // Rows 0 to 4 are from before the wait; the two new failures bring the counter from 1 to 3 and
    // lock again.
    EXPECT_EQ(audits().mid(5), (QList<int>{2, 2, 3}));
    EXPECT_EQ(db->main.query(QStringLiteral("SELECT FechaBloqueo FROM SGD_Usuarios")).next(), true);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT IntentosAut FROM SGD_Usuarios")).toInt(), 1);
}

TEST_P(AutenticacionTest, ParallelWrongPasswordsStopAtTheLimit)
{
    // Every attempt reads the account, spends the time of a hash check, then counts: the reads
    // all come before the first count, as when many workstations try at once.
    prepare({false, 3, 10}, {});
    // Far more attempts than the lock limit of 3, so any failure counted twice or missed would
    // show in the audit totals.
    constexpr int attempts = 16;
    // All threads start AutenticarUsuario only once every thread has opened its session and
    // arrived here.
    std::latch ready(attempts);
    std::atomic<int> accepted = 0;
    // One slot per thread, so no two threads write the same element.
    std::vector<QString> errors(attempts);
    std::vector<std::thread> workstations;
    for (int i = 0; i < attempts; ++i) {
        workstations.emplace_back([&, i] {
            // Tells the catch block whether this thread already arrived at the latch.
            bool started = false;
            try {
                // Each workstation has its own session, opened and closed in its own thread.
                const Connection own(DatabaseSession::open(db->mainSettings()));
                ScriptedDialogService ownDialogs;
                ScriptedPasswordChange change;
                clsEmpresa context(own, clock);
                Autenticacion seguridad(own, clock, ownDialogs);
                ready.arrive_and_wait();
                started = true;
                int code = 0;
                if (seguridad.AutenticarUsuario(code, QStringLiteral("ana"), QStringLiteral("Incorrecta"), 1, context, change))
                    ++accepted;
                // Records the text of any critical dialog; the test expects none.
                for (const ScriptedDialogService::Shown &shown : ownDialogs.shown())
                    if (shown.icon == DialogIcon::Critical)
                        errors[i] = shown.text;
            } catch (const DatabaseError &error) {
                errors[i] = error.message();
                if (!started)
                    ready.count_down();   // the others must not wait for it
            }
        });
    }
    // Joins every thread before reading counters and audit rows.
    for (std::thread &workstation : workstations)
        workstation.join();

    EXPECT_EQ(accepted, 0);
    for (const QString &error : errors)
        EXPECT_EQ(error, QString());
    // Three failures counted, the third one locked, every later one refused as locked.
    const QList<int> rows = audits();
    EXPECT_EQ(rows.count(2), 3);
    EXPECT_EQ(rows.count(3), 1);
    EXPECT_EQ(rows.count(7), attempts - 3);
    // 3 + 1 + 13 = 17 rows: the third failure writes both 2 and 3.
    EXPECT_EQ(rows.size(), attempts + 1);
    ResultSet user = db->main.query(QStringLiteral("SELECT IntentosAut, FechaBloqueo FROM SGD_Usuarios"));
    ASSERT_TRUE(user.next());
    // The lock resets the counter to 1 and lasts 10 minutes from the unmoved clock.
    EXPECT_EQ(user.integer(QStringLiteral("IntentosAut")), 1);
    EXPECT_EQ(user.dateTime(QStringLiteral("FechaBloqueo")), now.addSecs(600));
}

// Counts PasswordHash computations so a login with an unknown alias does the same hashing work as
// one with a wrong password.
TEST_P(AutenticacionTest, UnknownAliasCostsTheHashingOfAWrongPassword)
{
    ScriptedPasswordChange change;
    // Returns how many hash computations one refused login performed.
    const auto work = [&](Autenticacion &seguridad, const QString &alias) {
        clsEmpresa context(db->main, clock);
        const qint64 before = PasswordHash::computations();
        int code = 0;
        EXPECT_FALSE(seguridad.AutenticarUsuario(code, alias, QStringLiteral("Incorrecta"), 1, context, change));
        return PasswordHash::computations() - before;
    };
    // Six combinations: both letter-case rules times three stored forms.
    for (const bool segura : {false, true}) {
        for (const auto forma : {UsuarioGuardado::Hash, UsuarioGuardado::Plana, UsuarioGuardado::Cifrada}) {
            // forma prints as its enum number.
            SCOPED_TRACE(testing::Message() << (segura ? "segura" : "sin distinguir mayúsculas") << ", forma " << forma);
            prepare({.segura = segura}, {.forma = forma});
            Autenticacion seguridad(db->main, clock, dialogs);
            const qint64 known = work(seguridad, QStringLiteral("ana"));
            // Case-insensitive logins check the password as typed and in lower case, hence 2;
            // segura checks only the exact form.
            EXPECT_EQ(known, segura ? 1 : 2) << "a hash check per stored form the rule compares";
            // A fresh, unprepared lookup of an unknown alias must cost the same number of
            // computations.
            EXPECT_EQ(work(seguridad, QStringLiteral("nadie")), known);
        }
    }
}

// EstablecerClave finds the alias regardless of letter case, returns false for an unknown one, and
// clears the counter, lock and forced change.
TEST_P(AutenticacionTest, AdministratorSetsAPasswordForTheAliasTheLoginFinds)
{
    // A locked user who must change the password, to show that setting a password undoes both.
    prepare({false, 3, 10}, {.intentos = 1, .bloqueo = now.addSecs(300), .forzar = true});
    EXPECT_FALSE(Autenticacion::EstablecerClave(db->main, clock, QStringLiteral("nadie"), QStringLiteral("Nueva22")));
    EXPECT_TRUE(Autenticacion::EstablecerClave(db->main, clock, QStringLiteral("ANA"), QStringLiteral("Nueva22")));

    ResultSet user = db->main.query(QStringLiteral("SELECT IntentosAut, FechaBloqueo, FechaPassword, ForzarPass FROM SGD_Usuarios"));
    ASSERT_TRUE(user.next());
    EXPECT_EQ(user.integer(QStringLiteral("IntentosAut")), 0);
    EXPECT_EQ(user.dateTime(QStringLiteral("FechaBloqueo")), noDate);
    EXPECT_EQ(user.dateTime(QStringLiteral("FechaPassword")), now);
    EXPECT_FALSE(user.flag(QStringLiteral("ForzarPass")));

    // The old password stops working in either letter case; the new one works as the login's
    // letter-case rule says.
    const struct
    {
        const char *tecleada;
        bool acepta;
    } logins[] = {{"Secreta1", false}, {"secreta1", false}, {"NUEVA22", true}};
    for (const auto &l : logins) {
        SCOPED_TRACE(l.tecleada);
        ScriptedPasswordChange change;
        EXPECT_EQ(login(QStringLiteral("ana"), QString::fromLatin1(l.tecleada), 1, change), l.acepta);
    }
}

// Comprobar_Tablas with no users offers to create a default user with the given alias and
// password, which must then change it on first login.
TEST_P(AutenticacionTest, EmptyInstallationCreatesAnAdministratorWhoMustChangeThePassword)
{
    db->main.execute(QStringLiteral("INSERT INTO SGD_Grupos (Codigo, Nombre) VALUES (7, 'VIEJO')"));
    // The only company is the central office: the administrator must be able to enter it.
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES (1, 5, '1')"));
    Autenticacion seguridad(db->main, clock, dialogs);
    // Answers Yes to the offer to create the default user.
    dialogs.answer(DialogButton::Yes);
    EXPECT_TRUE(seguridad.Comprobar_Tablas(QStringLiteral("ad"), QStringLiteral("zv")));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("No hay usuarios definidos. ¿Desea crear el usuario por defecto?"));

    // The created user has code 1 and a hashed password.
    const QString stored = db->main.scalar(QStringLiteral("SELECT Password FROM SGD_Usuarios WHERE Codigo = 1")).toString();
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("zv")));
    // The earlier group 7 does not remain beside a new one: a single group exists afterwards.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Grupos")).toInt(), 1);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Empresas_Grupos WHERE Cod_Grupo = 1")).toInt(), 1);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_TiposMenus")).toInt(), 2);

    // The first login of the administrator must change the password.
    ScriptedPasswordChange change;
    clsEmpresa context(db->main, clock);
    int code = 0;
    // The change dialog answers false, so the first login is refused after showing it once.
    EXPECT_FALSE(seguridad.AutenticarUsuario(code, QStringLiteral("ad"), QStringLiteral("zv"), 1, context, change));
    EXPECT_EQ(change.shown, 1);
    change.answer = true;
    // Accepting the change lets the same credentials through, reporting user code 1.
    EXPECT_TRUE(seguridad.AutenticarUsuario(code, QStringLiteral("ad"), QStringLiteral("zv"), 1, context, change));
    EXPECT_EQ(code, 1);

    dialogs.clear();
    // With a user present, the call succeeds without any dialog.
    EXPECT_TRUE(seguridad.Comprobar_Tablas(QStringLiteral("ad"), QStringLiteral("zv")));
    EXPECT_EQ(dialogs.count(), 0) << "users exist: nothing is offered";
}

// cambiar returns an error text, or an empty one on success; the rules run in order on one user.
TEST_P(AutenticacionTest, PasswordChangeRules)
{
    // ForzarPass starts set so the final check proves a successful change clears it.
    prepare({}, {.forzar = true});
    struct Rule
    {
        const char *actual, *nueva, *repetida, *error;
    };
    // The failing rules must leave the password as Secreta1, or the wrong-current and
    // same-as-current rows would test a different password.
    const Rule rules[] = {
        {"Secreta1", "", "", "La nueva contraseña no puede estar vacía."},
        {"Secreta1", "Nueva22", "Nueva23", "La nueva contraseña y su repetición no coinciden."},
        {"mala", "Nueva22", "Nueva22", "La contraseña actual no es correcta."},
        {"Secreta1", "Secreta1", "Secreta1", "La nueva contraseña debe ser distinta de la actual."},
        {"Secreta1", "Nueva22", "Nueva22", ""},
    };
    for (const Rule &r : rules) {
        // The last rule expects success, so its trace is empty.
        SCOPED_TRACE(r.error);
        EXPECT_EQ(CambioClave::cambiar(db->main, 5, QString::fromUtf8(r.actual), QString::fromUtf8(r.nueva), QString::fromUtf8(r.repetida), clock),
                  QString::fromUtf8(r.error));
    }
    ResultSet user = db->main.query(QStringLiteral("SELECT Password, PasswordMinusculas, FechaPassword, ForzarPass FROM SGD_Usuarios"));
    ASSERT_TRUE(user.next());
    EXPECT_TRUE(PasswordHash::verify(user.text(QStringLiteral("Password")), QStringLiteral("Nueva22")));
    EXPECT_TRUE(PasswordHash::verify(user.text(QStringLiteral("PasswordMinusculas")), QStringLiteral("nueva22")));
    EXPECT_EQ(user.dateTime(QStringLiteral("FechaPassword")), now);
    EXPECT_FALSE(user.flag(QStringLiteral("ForzarPass")));
}

// Instantiates every TEST_P of the fixture for each engine the macro names.
INSTANTIATE_ON_BOTH_ENGINES(AutenticacionTest);

} // namespace
