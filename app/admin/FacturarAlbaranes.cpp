/*
 * Reads the `facturar` command's options into invoicing criteria and runs the batch. Ejecutar
 * loads the company, fills in a default warehouse, lets GeneracionFacturas check the criteria, and
 * lists the customers to invoice. It then either counts their delivery notes or generates the
 * invoices, printing one line per committed invoice and a summary. Leer must run first. Ejecutar
 * takes its Opciones by value and fills the company and warehouse defaults into that copy. It
 * answers Refused before any generation, and Failed when the run stops on an error or ends with
 * omissions.
 */
#include "admin/FacturarAlbaranes.h"

#include "admin/AdminCommands.h"
#include "admin/CommandLine.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "invoicing/GeneracionFacturas.h"
#include "invoicing/MensajesFacturacion.h"
#include "platform/services/Clock.h"

#include <QElapsedTimer>
#include <QLocale>

namespace {

// Tries dd/MM/yyyy first, then yyyy-MM-dd. Text valid in neither format, an empty text included,
// gives std::nullopt.
std::optional<QDate> fecha(const QString &texto)
{
    for (const QString &formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate leida = QDate::fromString(texto, formato);
        if (leida.isValid())
            return leida;
    }
    return std::nullopt;
}

// Only text that toInt parses whole and that is zero or more is taken: "0" gives 0, while "-3" and
// "abc" give std::nullopt.
std::optional<int> entero(const QString &texto)
{
    bool valido = false;
    const int valor = texto.toInt(&valido);
    return valido && valor >= 0 ? std::optional(valor) : std::nullopt;
}

// Two decimals in Spanish notation, so 1234.5 prints as "1.234,50".
QString importe(Currency valor) { return QLocale(QLocale::Spanish).toString(valor.toDouble(), 'f', 2); }

} // namespace

std::optional<FacturarAlbaranes::Opciones> FacturarAlbaranes::Leer(const CommandLine &linea, QString &problema)
{
    Opciones opciones;
    CriteriosFacturacion &k = opciones.criterios;
    // --fecha is required: an absent or empty value fails to parse here and refuses the read.
    const std::optional<QDate> factura = fecha(linea.value(QStringLiteral("--fecha")));
    if (!factura) {
        problema = QStringLiteral("--fecha debe ser una fecha (dd/mm/aaaa o aaaa-mm-dd).");
        return std::nullopt;
    }
    k.fechaFactura = *factura;
    // Without --hasta-fecha the date range runs from 1900 up to the invoice date itself.
    k.fechaI = QDate(1900, 1, 1);
    k.fechaF = *factura;
    if (!linea.value(QStringLiteral("--hasta-fecha")).isEmpty()) {
        const std::optional<QDate> hasta = fecha(linea.value(QStringLiteral("--hasta-fecha")));
        if (!hasta) {
            problema = QStringLiteral("--hasta-fecha debe ser una fecha (dd/mm/aaaa o aaaa-mm-dd).");
            return std::nullopt;
        }
        k.fechaF = *hasta;
    }
    // Each pair points straight at the field it fills. An option left empty keeps that field's
    // default, and a negative or non-numeric value refuses the whole read.
    for (auto [opcion, destino] : {std::pair{QStringLiteral("--serie"), &k.serie}, std::pair{QStringLiteral("--desde-cliente"), &k.clienteI},
                                   std::pair{QStringLiteral("--hasta-cliente"), &k.clienteF}, std::pair{QStringLiteral("--dia-cierre"), &k.diaCierre},
                                   std::pair{QStringLiteral("--almacen"), &k.almacen}, std::pair{QStringLiteral("--empresa"), &opciones.empresa}}) {
        const QString texto = linea.value(opcion);
        if (texto.isEmpty())
            continue;
        const std::optional<int> valor = entero(texto);
        if (!valor) {
            problema = QStringLiteral("El valor de %1 debe ser un número entero no negativo.").arg(opcion);
            return std::nullopt;
        }
        *destino = *valor;
    }
    // The series has no default: leaving out --serie or giving 0 is refused.
    if (k.serie <= 0) {
        problema = QStringLiteral("Indique la serie de las facturas con --serie.");
        return std::nullopt;
    }
    k.mascaraCopias = 0;   // no printing from the command line
    opciones.contar = linea.has(QStringLiteral("--contar"));
    return opciones;
}

int FacturarAlbaranes::Ejecutar(const Connection &conexion, const Connection &contabilidad, Opciones opciones)
{
    // Company 0 means the lowest Codigo in Empresas.
    if (opciones.empresa == 0)
        opciones.empresa = conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas")).toInt();
    clsEmpresa empresa(conexion, m_reloj);
    empresa.setCodigo(opciones.empresa);
    if (!empresa.Cargar()) {
        m_err << "No se puede cargar la empresa " << opciones.empresa << ": " << empresa.ultimoError() << '\n';
        return AdminCommands::Refused;
    }
    CriteriosFacturacion &k = opciones.criterios;
    // Warehouse 0 takes the company's Almacen_PD parameter.
    if (k.almacen == 0)
        k.almacen = empresa.Parametro(QStringLiteral("Almacen_PD")).toInt();

    GeneracionFacturas generacion(conexion, contabilidad, empresa, clsUsuario::SinUsuario, m_reloj);
    // Any text from Comprobar refuses the run before anything is selected or written.
    if (const QString problema = generacion.Comprobar(k); !problema.isEmpty()) {
        m_err << problema << '\n';
        return AdminCommands::Refused;
    }
    // The timer starts after the checks, so the summary's seconds cover selection and generation
    // only.
    QElapsedTimer reloj;
    reloj.start();
    const QList<ClienteFacturacion> clientes = generacion.Clientes(k);
    // --contar sums the delivery notes of every Recuento and returns without generating anything.
    if (opciones.contar) {
        int albaranes = 0;
        for (const SeleccionAlbaranes::Recuento &recuento : SeleccionAlbaranes(conexion, empresa, k).Recuentos())
            albaranes += recuento.albaranes;
        m_out << "Clientes: " << clientes.size() << "  Albaranes: " << albaranes << '\n';
        return AdminCommands::Ok;
    }
    // Nothing to invoice is a success, not a failure.
    if (clientes.isEmpty()) {
        m_out << MensajesFacturacion::SinAlbaranes << '\n';
        return AdminCommands::Ok;
    }
    // Each invoice's line as soon as it is committed, out of the buffer at once: a run killed
    // halfway leaves the record of what it stored.
    const GeneracionFacturas::Resultado resultado = generacion.Generar(k, clientes, {}, [this](const GeneracionFacturas::Hecha &f) {
        m_out << MensajesFacturacion::Factura(f.ejercicio, f.serie, f.numero, f.cliente, f.albaranes, importe(f.total)) << '\n'
              << Qt::flush;
    });
    // Warnings go to the error stream even when the run succeeds.
    const QStringList avisos = resultado.Avisos();
    for (const QString &aviso : avisos)
        m_err << aviso << '\n';
    // Elapsed milliseconds are shown as seconds, so 2345 ms prints as "2,35".
    m_out << "Facturas: " << resultado.facturas.size() << "  Albaranes: " << resultado.albaranes << "  Importe: "
          << importe(resultado.importe) << "  Segundos: " << QLocale(QLocale::Spanish).toString(reloj.elapsed() / 1000.0, 'f', 2) << '\n';
    // The summary has already been printed, so invoices committed before the error are counted in
    // it.
    if (!resultado.correcto()) {
        m_err << resultado.error << '\n' << MensajesFacturacion::Verifique << '\n';
        return AdminCommands::Failed;
    }
    // A run that stored everything it could but skipped some customers still exits as Failed,
    // pointing at the warnings above.
    if (!resultado.completa()) {
        m_err << MensajesFacturacion::TerminadaConOmisiones << ' ' << avisos.size()
              << " avisos arriba.\n";
        return AdminCommands::Failed;
    }
    return AdminCommands::Ok;
}
