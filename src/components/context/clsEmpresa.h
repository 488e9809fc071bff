#pragma once

#include "components/context/ParametroValor.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <tuple>

class Clock;

// The context of the company a window tree works in: its data and settings, fiscal years, tax
// rates and parameters. The main window owns one and hands it to the windows it opens; login uses
// another, so run-time parameters and the working date stay within the instance that set them.
// No database error leaves the class: loads answer false and keep the error in ultimoError().
class clsEmpresa
{
public:
    clsEmpresa(Connection conexion, const Clock &reloj);

    // The company that Cargar loads.
    void setCodigo(int codigo);
    // Loads the company's data, years, tax rates and stored parameters. When the company does not
    // exist or a query fails, answers false and keeps what was loaded before.
    bool Cargar();
    // Loads the current company again, to see changes made since.
    bool Recargar();
    QString ultimoError() const { return m_ultimoError; }

    // The loaded company; 0 before the first load.
    int Codigo() const { return m_datos.codigo; }
    QString Nombre() const { return m_datos.nombre; }
    // Caption of an article classification level; "" when the level is unused.
    QString NombreNivel(int nivel) const { return m_datos.niveles.value(nivel); }

    int Ejercicio() const { return m_datos.ejercicio; }
    // The fiscal year to work in, when it is not the company's own: the accounting company
    // follows the year of the company it posts for.
    void setEjercicio(int ejercicio) { m_datos.ejercicio = ejercicio; }
    // The i-th fiscal year of the company, in ascending order; "" when there is none.
    QString Ejercicio(int i) const;
    int EjercicioCerrado(int anio) const { return m_datos.ejercicios.value(anio, false) ? 1 : 0; }
    // Whether the month of the date is closed for that warehouse or for all of them. Read from the
    // database each time: months are closed while the program runs. A failed read answers nothing,
    // with the reason in ultimoError(), so that callers show it rather than take it for an answer.
    std::optional<bool> MesCerrado(const QDate &fecha, int almacen) const;

    int EmpresaArticulos() const { return m_datos.empresaArticulos; }
    int EmpresaClientes() const { return m_datos.empresaClientes; }
    int EmpresaProveedores() const { return m_datos.empresaProveedores; }
    int Almacen() const { return m_datos.almacen; }
    int Tarifa() const { return m_datos.tarifa; }
    int Decimales() const { return m_datos.decimales; }
    int DecimalesPvp() const { return m_datos.decimalesPvp; }
    int IntegracionContable() const { return m_datos.integracionContable; }
    bool ImpuestoDeducible() const { return m_datos.impuestoDeducible; }
    bool CostePUC() const { return m_datos.costePUC; }
    int CuentaClientes() const { return m_datos.cuentaClientes; }
    QString CuentaVentas() const { return m_datos.cuentaVentas; }
    QString CuentaVentas2() const { return m_datos.cuentaVentas2; }
    QString CuentaVentasAdicional() const { return m_datos.cuentaVentasAdicional; }
    bool ContabilizarVentas() const { return m_datos.contabilizarVentas; }
    int AsociacionesPrecios() const { return m_datos.asociacionesPrecios; }
    int ModoCualidades() const { return m_datos.modoCualidades; }
    // Caption of quality dimension 0 or 1.
    QString NombreCualidad(int dimension) const;
    bool PromocionesAgrupadas() const { return m_datos.promocionesAgrupadas; }
    // The application folder: the one assigned, else the company's.
    const Clock &reloj() const { return m_reloj; }
    QString Ruta() const { return m_ruta.value_or(m_datos.ruta); }
    void setRuta(const QString &ruta) { m_ruta = ruta; }

    // The date the rates are taken for; today until assigned.
    QDate FechaTrabajo() const;
    void setFechaTrabajo(const QDate &fecha) { m_fechaTrabajo = fecha; }
    // Rate in percent of a tax type at FechaTrabajo, under the company's tax system (0 IGIC, 1 IVA)
    // or under the other one; 0 when the type has no rate by then.
    Currency PorcentajeImpuesto(int tipo) const;
    Currency PorcentajeImpuestoAlt(int tipo) const;
    // The rate at a date of the caller's, for windows that share this context and must not move
    // its working date.
    Currency PorcentajeImpuestoEn(int sistema, int tipo, const QDate &fecha) const;

    // A run-time value set on this instance, else the company's stored value, else the
    // catalogue default, else empty. Keys are case-sensitive.
    ParametroValor Parametro(const QString &clave) const;
    // Held by this instance only and never stored; survives Recargar.
    void setParametro(const QString &clave, const QVariant &valor);

private:
    // What Cargar reads; replaced as a whole so that a failed load changes nothing.
    struct Datos
    {
        int codigo = 0;
        QString nombre;
        QHash<int, QString> niveles;
        int ejercicio = 0;
        QMap<int, bool> ejercicios;   // year -> closed, ascending
        int empresaArticulos = 0;
        int empresaClientes = 0;
        int empresaProveedores = 0;
        int almacen = 0;
        int tarifa = -1;
        int decimales = 2;
        int decimalesPvp = 2;
        int integracionContable = 0;
        bool impuestoDeducible = true;
        bool costePUC = false;
        int sistemaImpuesto = 0;
        int cuentaClientes = 430;
        QString cuentaVentas;
        QString cuentaVentas2;
        QString cuentaVentasAdicional;
        bool contabilizarVentas = false;
        int asociacionesPrecios = 0;
        int modoCualidades = 0;
        QString nombreCualidad[2];
        bool promocionesAgrupadas = false;
        QString ruta;
        std::map<std::tuple<int, int, QDate>, Currency> porcentajes;   // (system, type, valid from) -> rate
        QHash<QString, ParametroValor> parametros;
    };

    bool cargar(int codigo);
    std::optional<Datos> leer(int codigo) const;
    int sistemaAlternativo() const { return m_datos.sistemaImpuesto == 0 ? 1 : 0; }

    Connection m_conexion;
    const Clock &m_reloj;
    int m_codigoACargar = 0;
    Datos m_datos;
    std::optional<QString> m_ruta;
    std::optional<QDate> m_fechaTrabajo;
    QHash<QString, ParametroValor> m_parametrosRuntime;
    mutable QString m_ultimoError;
};
