#pragma once

#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "security/clsSeguridad.h"
#include "components/context/Sesion.h"
#include "components/context/clsUsuario.h"
#include "platform/services/ManualClock.h"

#include <memory>

// A logged-in session on a test database, as the start-up hands it to the main window: user 5
// "ana" (the test inserts its rows), a fixed clock and scripted dialogs. For tests that link the
// start-up library.
class SesionDePrueba
{
public:
    explicit SesionDePrueba(TestDatabase &db, int codigoUsuario = 5)
        : usuario(std::make_unique<clsUsuario>(db.main)), seguridad(std::make_unique<clsSeguridad>(db.main, dialogos))
    {
        EXPECT_TRUE(usuario->Cargar(codigoUsuario)) << usuario->ultimoError().toStdString();
        sesion.Conexion = db.main;
        sesion.ConexionCont = db.accounting;
        sesion.usuario = usuario.get();
        sesion.seguridad = seguridad.get();
        sesion.reloj = &reloj;
        sesion.dialogos = &dialogos;
        sesion.version = QStringLiteral("1.0");
        sesion.cadenaConexion = db.mainSettings().toTarget();
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    std::unique_ptr<clsUsuario> usuario;
    std::unique_ptr<clsSeguridad> seguridad;
    Sesion sesion;
};
