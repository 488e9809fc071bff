#pragma once

#include "platform/database/Connection.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class clsEmpresa;
class DialogService;

// A warehouse order: what a warehouse (Alm_Pide) asks another (Alm_Sirve) to send, kept under the
// company and a code of its own: the two-digit year, the asking warehouse in two digits and a
// sequence, from 8001 on when this installation is the central office (parameter "OficinaCentral")
// and below 8000 in a store, so that the orders a central office makes for a store's warehouse never
// take a code of the store's own. Its lines are clsPedidos_Alm_Lineas. Each procedure is one
// transaction: a refusal or a database error is shown under "clsPedidos_Alm::" and the
// procedure's name, answers false and changes nothing.
class clsPedidos_Alm
{
public:
    clsPedidos_Alm(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);

    qint64 codigo = 0;   // 0: Insertar gives one
    QDate fecha;         // its year is the year of the code
    QTime hora;
    int almPide = 0;
    int almSirve = 0;
    QString referencia;
    int usuario = 0;
    bool enviado = false;

    // Whether the company has an order of this code; std::nullopt after a message.
    std::optional<bool> Existe();
    // Stores the order under its code; an order without one takes the next code of the asking
    // warehouse and the year of its date in the same transaction, and codigo takes it.
    bool Insertar();
    // The next code of the asking warehouse and the year of the date; reserving takes it, so that
    // no other order is given it. std::nullopt after a message.
    std::optional<qint64> Dev_Codigo(bool reservar);

private:
    qint64 siguienteCodigo(bool reservar) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
};
