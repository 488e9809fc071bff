#include "admin/ImprimirDocumento.h"

#include "admin/AdminCommands.h"
#include "admin/CommandLine.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "printing/ReportError.h"
#include "printing/ReportPainter.h"
#include "printing/ReportRenderer.h"
#include "sales/impresion/InformeVenta.h"
#include "sales/documento/TiposDocumento.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

ImprimirDocumento::ImprimirDocumento(const Clock &reloj) : m_reloj(reloj)
{
    m_clave.ejercicio = reloj.today().year();
    m_clave.tipoDoc = TipoDoc::Factura;
}

QString ImprimirDocumento::Leer(const CommandLine &linea)
{
    const struct
    {
        const char *opcion;
        int *valor;
        bool obligatoria;
    } numeros[] = {{"--serie", &m_clave.serie, true}, {"--numero", &m_clave.codigo, true},
                   {"--ejercicio", &m_clave.ejercicio, false}, {"--tipo", &m_clave.tipoDoc, false},
                   {"--empresa", &m_empresa, false}};
    for (const auto &numero : numeros) {
        const QString opcion = QString::fromLatin1(numero.opcion);
        const QString texto = linea.value(opcion);
        if (texto.isEmpty()) {
            if (numero.obligatoria)
                return QStringLiteral("Falta la opción %1.").arg(opcion);
            continue;
        }
        bool correcto = false;
        *numero.valor = texto.toInt(&correcto);
        if (!correcto || *numero.valor <= 0)
            return QStringLiteral("El valor de %1 debe ser un número entero positivo.").arg(opcion);
    }
    const TipoDocumento *tipo = TiposDocumento::Buscar(m_clave.tipoDoc);
    if (!tipo || !tipo->familia.existe())
        return QStringLiteral("No hay documentos guardados de tipo %1: --tipo es 1 factura, 2 albarán, 3 presupuesto, 4 proforma, "
                              "5 factura extraordinaria u 8 albarán de logística.").arg(m_clave.tipoDoc);

    m_fichero = linea.value(QStringLiteral("--pdf"));
    if (m_fichero.isEmpty())
        return QStringLiteral("Falta la opción --pdf con el fichero que se escribe.");
    if (!m_fichero.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return QStringLiteral("El fichero de --pdf debe acabar en .pdf: %1").arg(m_fichero);
    const QFileInfo destino(m_fichero);
    if (destino.exists() && (!destino.isFile() || !ReportPainter::isOwnPdf(m_fichero)))
        return QStringLiteral("%1 ya existe y no es un PDF escrito por Zelvorin: no se sobrescribe.").arg(m_fichero);
    if (!destino.absoluteDir().exists())
        return QStringLiteral("No existe la carpeta %1.").arg(destino.absolutePath());
    return {};
}

int ImprimirDocumento::Escribir(const Connection &conexion, QTextStream &salida, QTextStream &errores) const
{
    clsEmpresa empresa(conexion, m_reloj);
    empresa.setCodigo(m_empresa);
    if (!empresa.Cargar()) {
        errores << "No se puede cargar la empresa " << m_empresa << ": " << empresa.ultimoError() << '\n';
        return AdminCommands::Failed;
    }
    // Templates are in the company's folder, or beside the program as for the desktop program.
    if (empresa.Ruta().isEmpty())
        empresa.setRuta(QCoreApplication::applicationDirPath());
    try {
        const ReportDocument paginas = ReportRenderer(m_reloj.today()).render(InformeVenta::Preparar(conexion, empresa, m_clave));
        QSaveFile fichero(m_fichero);
        if (!fichero.open(QIODevice::WriteOnly))
            throw ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, fichero.errorString()));
        ReportPainter::writePdf(paginas, fichero, QStringLiteral("%1 %2/%3").arg(TiposDocumento::Buscar(m_clave.tipoDoc)->caption)
                                                        .arg(m_clave.serie).arg(m_clave.codigo));
        if (!fichero.commit())
            throw ReportError(QStringLiteral("No se puede escribir %1: %2").arg(m_fichero, fichero.errorString()));
        salida << "Documento " << m_clave.serie << '/' << m_clave.codigo << " del ejercicio " << m_clave.ejercicio << " escrito en "
               << m_fichero << " (" << paginas.pageCount() << (paginas.pageCount() == 1 ? " página" : " páginas") << ").\n";
        return AdminCommands::Ok;
    } catch (const ReportError &error) {
        errores << error.message() << '\n';
    } catch (const DatabaseError &error) {
        errores << "Error: " << error.message() << '\n';
    }
    return AdminCommands::Failed;
}
