/*
 * Loads one company's row, levels, fiscal years, tax rates and parameters into a fresh Datos, and
 * swaps it in only when leer finishes without a DatabaseError and the company exists. Most
 * accessors then read that snapshot; MesCerrado asks the database each time. Run-time parameters,
 * the assigned folder and the working date live outside Datos, so reloading keeps them. Database
 * errors are caught at each entry point and turned into a false or empty answer, with the message
 * kept in m_ultimoError.
 */
#include "components/context/clsEmpresa.h"

#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"

#include <iterator>

clsEmpresa::clsEmpresa(Connection conexion, const Clock &reloj)
    : m_conexion(std::move(conexion)), m_reloj(reloj)
{
}

void clsEmpresa::setCodigo(int codigo)
{
    m_codigoACargar = codigo;
}

bool clsEmpresa::Cargar()
{
    // Loads the code given to setCodigo; with none set, that code is 0.
    return cargar(m_codigoACargar);
}

bool clsEmpresa::Recargar()
{
    // Uses the code of the last successful load, so a failed Cargar of another code does not
    // change what Recargar reads.
    return cargar(m_datos.codigo);
}

bool clsEmpresa::cargar(int codigo)
{
    try {
        std::optional<Datos> datos = leer(codigo);
        // An absent company and a failed query both leave m_datos untouched.
        if (!datos) {
            m_ultimoError = QStringLiteral("La empresa %1 no existe.").arg(codigo);
            return false;
        }
        m_datos = std::move(*datos);
        m_ultimoError.clear();
        return true;
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudieron leer los datos de la empresa %1: %2").arg(codigo).arg(error.message());
        return false;
    }
}

std::optional<clsEmpresa::Datos> clsEmpresa::leer(int codigo) const
{
    Datos datos;
    {
        ResultSet empresa = m_conexion.query(
            QStringLiteral("SELECT Nombre_1, Ejercicio, Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores, Almacen, "
                           "Tarifa, Decimales, DecimalesPvp, IntegracionContable, ImpuestoDeducible, CostePUC, "
                           "SistemaImpuesto, CuentaClientes, CuentaVentas, CuentaVentas2, CuentaVentasAdicional, "
                           "ContabilizarVentas, AsociacionesPrecios, ModoCualidades, NombreCualidad1, NombreCualidad2, "
                           "PromocionesAgrupadas, Ruta FROM Empresas WHERE Codigo = ?"),
            {codigo});
        if (!empresa.next())
            return std::nullopt;
        datos.codigo = codigo;
        datos.nombre = empresa.text(QStringLiteral("Nombre_1"));
        datos.ejercicio = empresa.integer(QStringLiteral("Ejercicio"));
        datos.empresaArticulos = empresa.integer(QStringLiteral("Empresa_Articulos"));
        datos.empresaClientes = empresa.integer(QStringLiteral("Empresa_Clientes"));
        datos.empresaProveedores = empresa.integer(QStringLiteral("Empresa_Proveedores"));
        datos.almacen = empresa.integer(QStringLiteral("Almacen"));
        datos.tarifa = empresa.integer(QStringLiteral("Tarifa"));
        datos.decimales = empresa.integer(QStringLiteral("Decimales"));
        datos.decimalesPvp = empresa.integer(QStringLiteral("DecimalesPvp"));
        datos.integracionContable = empresa.integer(QStringLiteral("IntegracionContable"));
        datos.impuestoDeducible = empresa.flag(QStringLiteral("ImpuestoDeducible"));
        datos.costePUC = empresa.flag(QStringLiteral("CostePUC"));
        datos.sistemaImpuesto = empresa.integer(QStringLiteral("SistemaImpuesto"));
        datos.cuentaClientes = empresa.integer(QStringLiteral("CuentaClientes"));
        datos.cuentaVentas = empresa.text(QStringLiteral("CuentaVentas"));
        datos.cuentaVentas2 = empresa.text(QStringLiteral("CuentaVentas2"));
        datos.cuentaVentasAdicional = empresa.text(QStringLiteral("CuentaVentasAdicional"));
        datos.contabilizarVentas = empresa.flag(QStringLiteral("ContabilizarVentas"));
        datos.asociacionesPrecios = empresa.integer(QStringLiteral("AsociacionesPrecios"));
        datos.modoCualidades = empresa.integer(QStringLiteral("ModoCualidades"));
        datos.nombreCualidad[0] = empresa.text(QStringLiteral("NombreCualidad1"));
        datos.nombreCualidad[1] = empresa.text(QStringLiteral("NombreCualidad2"));
        datos.promocionesAgrupadas = empresa.flag(QStringLiteral("PromocionesAgrupadas"));
        datos.ruta = empresa.text(QStringLiteral("Ruta"));
    }

    ResultSet niveles = m_conexion.query(QStringLiteral("SELECT Nivel, Nombre FROM Empresas_Niveles WHERE Cod_Empresa = ?"), {codigo});
    while (niveles.next())
        datos.niveles.insert(niveles.integer(QStringLiteral("Nivel")), niveles.text(QStringLiteral("Nombre")));

    ResultSet ejercicios = m_conexion.query(
        QStringLiteral("SELECT Cod_Ejercicio, Cerrado FROM Empresas_Ejercicios WHERE Cod_Empresa = ?"), {codigo});
    while (ejercicios.next())
        datos.ejercicios.insert(ejercicios.integer(QStringLiteral("Cod_Ejercicio")), ejercicios.flag(QStringLiteral("Cerrado")));

    ResultSet porcentajes = m_conexion.query(QStringLiteral("SELECT Sistema, Tipo, Fecha_Desde, Porcentaje FROM Impuestos_Tipos"));
    while (porcentajes.next()) {
        // Rates of every tax system are loaded, not only the company's, so PorcentajeImpuestoAlt
        // and PorcentajeImpuestoEn can read any system. A repeated key keeps the first row,
        // because emplace does not replace.
        datos.porcentajes.emplace(std::tuple(porcentajes.integer(QStringLiteral("Sistema")), porcentajes.integer(QStringLiteral("Tipo")),
                                             porcentajes.date(QStringLiteral("Fecha_Desde"))),
                                  porcentajes.money(QStringLiteral("Porcentaje")));
    }

    // Values of run-time parameters were left by an earlier run, for another session: only the
    // catalogue default of such a parameter applies.
    ResultSet parametros = m_conexion.query(
        QStringLiteral("SELECT p.Clave, COALESCE(v.Valor, p.Valor_Predeterminado) AS Valor FROM Empresas_Parametros p "
                       "LEFT JOIN Empresas_Parametros_Valores v ON v.IdPrm = p.Id AND v.Cod_Empresa = ? AND p.Runtime = 0"),
        {codigo});
    // The company and Runtime conditions sit in the join rather than in a WHERE, so each catalogue
    // parameter still gives a row, holding its default when it has no matching value.
    while (parametros.next())
        datos.parametros.insert(parametros.text(QStringLiteral("Clave")), ParametroValor(parametros.text(QStringLiteral("Valor"))));

    return datos;
}

QString clsEmpresa::Ejercicio(int i) const
{
    // Walks the ascending year keys: with years 2022, 2023 and 2024, i = 1 gives "2023" and i = 3
    // gives "".
    if (i < 0 || i >= m_datos.ejercicios.size())
        return QString();
    return QString::number(*std::next(m_datos.ejercicios.keyBegin(), i));
}

std::optional<bool> clsEmpresa::MesCerrado(const QDate &fecha, int almacen) const
{
    try {
        // A row with warehouse 0 closes the month for every warehouse. Any closed matching row
        // makes the answer true.
        return m_conexion
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Ejercicios_Mes WHERE Cod_Empresa = ? AND Anio = ? "
                                          "AND Mes = ? AND Cod_Almacen IN (0, ?) AND Cerrado <> 0"),
                           {m_datos.codigo, fecha.year(), fecha.month(), almacen})
                   .toInt()
               > 0;
    } catch (const DatabaseError &error) {
        // m_ultimoError is mutable, which lets this const method record the reason.
        m_ultimoError = QStringLiteral("No se pudo comprobar el cierre del mes: %1").arg(error.message());
        return std::nullopt;
    }
}

QString clsEmpresa::NombreCualidad(int dimension) const
{
    return dimension == 0 || dimension == 1 ? m_datos.nombreCualidad[dimension] : QString();
}

QDate clsEmpresa::FechaTrabajo() const
{
    // Without an assigned date, each call asks the clock again, so the answer changes when the
    // clock's day does.
    return m_fechaTrabajo.value_or(m_reloj.today());
}

Currency clsEmpresa::PorcentajeImpuesto(int tipo) const
{
    return PorcentajeImpuestoEn(m_datos.sistemaImpuesto, tipo, FechaTrabajo());
}

Currency clsEmpresa::PorcentajeImpuestoAlt(int tipo) const
{
    return PorcentajeImpuestoEn(sistemaAlternativo(), tipo, FechaTrabajo());
}

Currency clsEmpresa::PorcentajeImpuestoEn(int sistema, int tipo, const QDate &fecha) const
{
    // The rate in force is the last one that starts on or before the date.
    const auto following = m_datos.porcentajes.upper_bound(std::tuple(sistema, tipo, fecha));
    if (following == m_datos.porcentajes.begin())
        return Currency();
    const auto &[desde, porcentaje] = *std::prev(following);
    // When the type has no rate by that date, the previous entry belongs to another type or
    // system, so it is checked before use.
    if (std::get<0>(desde) != sistema || std::get<1>(desde) != tipo)
        return Currency();
    return porcentaje;
}

ParametroValor clsEmpresa::Parametro(const QString &clave) const
{
    // A run-time value hides the stored one even when it is empty. A key missing from both gives
    // an empty ParametroValor.
    if (const auto runtime = m_parametrosRuntime.constFind(clave); runtime != m_parametrosRuntime.cend())
        return *runtime;
    return m_datos.parametros.value(clave);
}

void clsEmpresa::setParametro(const QString &clave, const QVariant &valor)
{
    // Replaces any earlier run-time value for the same key.
    m_parametrosRuntime.insert(clave, ParametroValor(valor));
}
