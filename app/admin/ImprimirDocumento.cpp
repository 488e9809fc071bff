/*
 * Reads the print command's options and writes one stored document as a PDF. That document is
 * either a sales document keyed by series, number, year and kind, or, with --entrada, a goods
 * receipt keyed by warehouse, year and number, with an optional format. Leer validates every
 * option, the target file included through EscrituraPdf::Comprobar, before Escribir touches the
 * database. Escribir loads the company, builds the pages through InformeVenta or InformeEntrada,
 * and hands them to EscrituraPdf. Input, company and printing refusals give Refused; report and
 * database errors give Failed.
 */
#include "admin/ImprimirDocumento.h"

#include "admin/AdminCommands.h"
#include "admin/CommandLine.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "printing/ReportError.h"
#include "receipts/impresion/FormatosCompra.h"
#include "receipts/impresion/InformeEntrada.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impresion/InformeVenta.h"

#include <QCoreApplication>

namespace {

// A whole number above 0 (or at least minimo), or why not.
QString numero(const QString &opcion, const QString &texto, int &valor, int minimo = 1)
{
    // valor is written even when the text is refused. A minimum of 0 drops "positivo" from the
    // message.
    bool correcto = false;
    valor = texto.toInt(&correcto);
    if (!correcto || valor < minimo)
        return minimo > 0 ? QStringLiteral("El valor de %1 debe ser un número entero positivo.").arg(opcion)
                          : QStringLiteral("El valor de %1 debe ser un número entero.").arg(opcion);
    return {};
}

} // namespace

ImprimirDocumento::ImprimirDocumento(const Clock &reloj) : m_reloj(reloj)
{
    // With these defaults --ejercicio and --tipo are optional: the current year and an invoice.
    m_clave.ejercicio = reloj.today().year();
    m_clave.tipoDoc = TipoDoc::Factura;
}

QString ImprimirDocumento::Leer(const CommandLine &linea)
{
    // --empresa is checked only when given; otherwise m_empresa keeps its initial value.
    if (const QString empresa = linea.value(QStringLiteral("--empresa")); !empresa.isEmpty())
        if (QString problema = numero(QStringLiteral("--empresa"), empresa, m_empresa); !problema.isEmpty())
            return problema;
    // The mode follows from whether --entrada has values, and each mode refuses the other's
    // options.
    QString problema = linea.values(QStringLiteral("--entrada")).isEmpty() ? leerVenta(linea) : leerEntrada(linea);
    if (!problema.isEmpty())
        return problema;
    // --pdf is read last, and Comprobar's answer is Leer's: empty when the file can be written.
    m_fichero = linea.value(QStringLiteral("--pdf"));
    return EscrituraPdf::Comprobar(m_fichero);
}

QString ImprimirDocumento::leerVenta(const CommandLine &linea)
{
    if (!linea.value(QStringLiteral("--formato")).isEmpty())
        return QStringLiteral("La opción --formato es de las entradas: va con --entrada.");
    // Each entry points at the key field it fills; series and number are required, year and kind
    // are not.
    const struct
    {
        const char *opcion;
        int *valor;
        bool obligatoria;
    } numeros[] = {{"--serie", &m_clave.serie, true}, {"--numero", &m_clave.codigo, true},
                   {"--ejercicio", &m_clave.ejercicio, false}, {"--tipo", &m_clave.tipoDoc, false}};
    for (const auto &dato : numeros) {
        const QString opcion = QString::fromLatin1(dato.opcion);
        const QString texto = linea.value(opcion);
        if (texto.isEmpty()) {
            if (dato.obligatoria)
                return QStringLiteral("Falta la opción %1.").arg(opcion);
            continue;
        }
        if (QString problema = numero(opcion, texto, *dato.valor); !problema.isEmpty())
            return problema;
    }
    // The kind must be known and its family must exist.
    const TipoDocumento *tipo = TiposDocumento::Buscar(m_clave.tipoDoc);
    if (!tipo || !tipo->familia.existe())
        return QStringLiteral("No hay documentos guardados de tipo %1: --tipo es 1 factura, 2 albarán, 3 presupuesto, 4 proforma, "
                              "5 factura extraordinaria, 6 albarán de servicio técnico u 8 albarán de logística.").arg(m_clave.tipoDoc);
    return {};
}

QString ImprimirDocumento::leerEntrada(const CommandLine &linea)
{
    // Any sales-document option alongside --entrada is refused.
    for (const char *deVenta : {"--serie", "--numero", "--ejercicio", "--tipo"})
        if (!linea.value(QString::fromLatin1(deVenta)).isEmpty())
            return QStringLiteral("La opción %1 es de los documentos de venta: no va con --entrada.").arg(QString::fromLatin1(deVenta));
    const QStringList valores = linea.values(QStringLiteral("--entrada"));
    // The receipt's company comes from --empresa. The --entrada values fill the warehouse, year
    // and number in that order.
    ClaveEntrada clave{m_empresa, 0, 0, 0};
    int *const numeros[] = {&clave.almacen, &clave.ejercicio, &clave.codigo};
    for (int i = 0; i < valores.size(); ++i)
        if (!numero(QStringLiteral("--entrada"), valores.at(i), *numeros[i]).isEmpty())
            return QStringLiteral("El almacén, el ejercicio y el número de --entrada deben ser números enteros positivos.");
    m_entrada = clave;
    if (const QString formato = linea.value(QStringLiteral("--formato")); !formato.isEmpty()) {
        int indice = 0;
        if (QString problema = numero(QStringLiteral("--formato"), formato, indice, 0); !problema.isEmpty())
            return problema;
        try {
            // Elegir throws ImpresionRechazada for a format it cannot use. The index is kept only
            // when Elegir accepts it.
            FormatosCompra::Elegir(indice);
        } catch (const ImpresionRechazada &rechazo) {
            return rechazo.message();
        }
        m_formato = indice;
    }
    return {};
}

int ImprimirDocumento::Escribir(const Connection &conexion, QTextStream &salida, QTextStream &errores) const
{
    clsEmpresa empresa(conexion, m_reloj);
    empresa.setCodigo(m_empresa);
    if (!empresa.Cargar()) {
        errores << "No se puede cargar la empresa " << m_empresa << ": " << empresa.ultimoError() << '\n';
        return AdminCommands::Refused;
    }
    // Templates are in the company's folder, or beside the program as for the desktop program.
    if (empresa.Ruta().isEmpty())
        empresa.setRuta(QCoreApplication::applicationDirPath());
    try {
        ReportDocument paginas;
        QString titulo;
        QString escrito;
        if (m_entrada) {
            // Without --formato the company's default receipt format is used.
            const int formato = m_formato.value_or(FormatosCompra::Predeterminado(empresa));
            paginas = InformeEntrada::Paginas(conexion, empresa, *m_entrada, formato, m_reloj.today());
            titulo = InformeEntrada::Titulo(*m_entrada);
            escrito = QStringLiteral("Entrada %1 del almacén %2 y el ejercicio %3 escrita en")
                          .arg(m_entrada->codigo)
                          .arg(m_entrada->almacen)
                          .arg(m_entrada->ejercicio);
        } else {
            paginas = InformeVenta::Paginas(conexion, empresa, m_clave, m_reloj.today());
            titulo = InformeVenta::Titulo(m_clave);
            escrito = QStringLiteral("Documento %1/%2 del ejercicio %3 escrito en").arg(m_clave.serie).arg(m_clave.codigo).arg(m_clave.ejercicio);
        }
        EscrituraPdf pdf(m_fichero);
        // The test hook is passed on, so a test can act between writing and publishing.
        pdf.AntesDePublicar(m_antesDePublicar);
        // A code other than Ok is returned as it is, and nothing is printed to salida.
        const int codigo = pdf.Escribir(paginas, titulo, errores);
        if (codigo != AdminCommands::Ok)
            return codigo;
        // "página" for a single page, "páginas" otherwise.
        salida << escrito << ' ' << m_fichero << " (" << paginas.pageCount() << (paginas.pageCount() == 1 ? " página" : " páginas")
               << ").\n";
        return AdminCommands::Ok;
    } catch (const ImpresionRechazada &rechazo) {
        errores << rechazo.message() << '\n';
        return AdminCommands::Refused;
    } catch (const ReportError &error) {
        errores << error.message() << '\n';
    } catch (const DatabaseError &error) {
        errores << "Error: " << error.message() << '\n';
    }
    return AdminCommands::Failed;
}
