#pragma once

#include "platform/database/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

class clsEmpresa;
class DialogService;

// A replenishment preference: what a store's warehouse asks the central warehouse (Cod_AlmacenD)
// to send, kept under the company, the warehouse and a code of its own (yyWW00001). Its lines are
// clsAlmacen_Rep_PreF_Lineas. Each procedure is one transaction: a refusal or a database error is
// shown under "clsAlmacen_Rep_PreF::" and the procedure's name, answers false and changes nothing.
class clsAlmacen_Rep_PreF
{
public:
    clsAlmacen_Rep_PreF(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    int codAlmacen = 0;
    qint64 codigo = 0;   // given by Insertar
    QDate fecha;         // its year is the year of the code
    int codAlmacenD = 0;
    QString observaciones;

    // Takes the next code of the warehouse and the year of the date and stores the preference
    // under it, pending; codigo takes the code.
    bool Insertar();
    // Stores the observations; a preference that is not stored is inserted under a new code.
    bool Modificar();
    // The preference's row, or its lines' rows; a preference that is not stored is refused.
    bool Eliminar();
    bool Eliminar_Lineas();
    // Deletes the lines and the preference, all or nothing.
    bool Anular();
    // The next code of the warehouse and the year of the date; reserving takes it, so that no
    // other preference is given it. std::nullopt after a message.
    std::optional<qint64> Dev_Codigo(bool reservar);

private:
    qint64 siguienteCodigo(bool reservar) const;
    void insertar();
    void eliminar() const;
    void eliminarLineas() const;
    QVariantList clave() const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
};
