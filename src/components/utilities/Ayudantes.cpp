/*
 * Gives windows two services: filling the letter blocks of a ledger-account mask with numbers, and
 * writing desktop-entry shortcut files. ExpandirMascaraCuenta calls fillBlock once per letter, in
 * the order A, F, P, C, E. CrearAcceso checks the target and the folder, quotes each Exec argument
 * with execArgument, passes every value through escapedValue and writes the file in one commit.
 * CrearAccesosSoporte calls it twice and drops both results.
 */
#include "components/utilities/Ayudantes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr int accesoCreado = -1;
constexpr int errorNombreArchivo = 52; // bad file name or number
constexpr int errorAccesoRuta = 75;    // path/file access error

// The block runs from the first to the last occurrence of the letter, and the text replaced is
// that many copies of it. Letters that are not in one run therefore match nothing, and the text
// comes back unchanged. Example: "43AAA" with 7 gives length 3, value "007" and "43007"; with 1234
// it gives "43234".
QString fillBlock(const QString &text, QChar letter, qint64 number)
{
    const qsizetype first = text.indexOf(letter);
    if (first < 0)
        return text;
    const qsizetype length = text.lastIndexOf(letter) - first + 1;
    const QString block(length, letter);
    QString value = QString::number(number);
    value = value.size() > length ? value.right(length) : value.rightJustified(length, QLatin1Char('0'));
    return QString(text).replace(block, value);
}

// A string value of a desktop entry: backslashes and line breaks escaped, a leading space too so it stays.
QString escapedValue(const QString &text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': value += QStringLiteral("\\\\"); break;
        case u'\n': value += QStringLiteral("\\n"); break;
        case u'\t': value += QStringLiteral("\\t"); break;
        case u'\r': value += QStringLiteral("\\r"); break;
        default: value += c;
        }
    }
    if (value.startsWith(QLatin1Char(' ')))
        value.replace(0, 1, QStringLiteral("\\s"));
    return value;
}

// One argument of an Exec line, quoted so the launcher takes it whole and literally; a doubled
// percent sign keeps it from reading as a field code.
QString execArgument(const QString &argument)
{
    QString quoted(QLatin1Char('"'));
    for (const QChar c : argument) {
        if (c == u'%')
            quoted += u'%';
        else if (QStringView(u"\"`$\\").contains(c))
            quoted += u'\\';
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

QString Ayudantes::ExpandirMascaraCuenta(const QString &mascara, int almacen, int familia, qint64 p, qint64 cliente, int e)
{
    QString text = fillBlock(mascara, QLatin1Char('A'), almacen);
    text = fillBlock(text, QLatin1Char('F'), familia);
    text = fillBlock(text, QLatin1Char('P'), p);
    text = fillBlock(text, QLatin1Char('C'), cliente);
    return fillBlock(text, QLatin1Char('E'), e);
}

int Ayudantes::CrearAcceso(const QString &descripcion, const QString &destino, const QString &carpeta,
                           const QString &argumentos)
{
    const QFileInfo programa(destino);
    // Nothing is written unless the target is an existing regular file and the name is neither
    // empty nor holds a '/', since the name becomes the file name inside the folder.
    if (!programa.isFile() || descripcion.isEmpty() || descripcion.contains(QLatin1Char('/')))
        return errorNombreArchivo;

    QString folder = carpeta;
    // "Desktop" is matched ignoring case, and that folder is created when missing; any other
    // folder must already exist.
    if (carpeta.compare(QLatin1String("Desktop"), Qt::CaseInsensitive) == 0) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (!QDir().mkpath(folder))
            return errorAccesoRuta;
    } else if (!QFileInfo(folder).isDir()) {
        return errorNombreArchivo;
    }

    QStringList exec{execArgument(programa.absoluteFilePath())};
    // splitCommand splits the text as a command line and keeps quoted spaces, so -x "a b" gives
    // two arguments, each quoted on its own. The Exec value then goes through escapedValue, which
    // doubles each backslash that execArgument added: the argument a"b becomes "a\"b" and then
    // "a\\"b" in the file.
    for (const QString &argument : QProcess::splitCommand(argumentos))
        exec << execArgument(argument);
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Comment=%1\n"
                                         "Exec=%2\n"
                                         "Icon=%3\n"
                                         "Path=%4\n"
                                         "Terminal=false\n")
                              .arg(escapedValue(descripcion), escapedValue(exec.join(QLatin1Char(' '))),
                                   escapedValue(programa.absoluteFilePath()), escapedValue(programa.absolutePath()));

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier shortcut as it was.
    QSaveFile file(QDir(folder).filePath(descripcion + QStringLiteral(".desktop")));
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return errorAccesoRuta;
    // Desktops refuse to launch an entry its owner may not execute.
    if (!QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFileDevice::ExeOwner))
        return errorAccesoRuta;
    return accesoCreado;
}

void Ayudantes::CrearAccesosSoporte(const QString &carpetaPrograma, const QString &nombrePrincipal)
{
    // The tools are looked for in a folder beside the program's folder, with the ".." left in the
    // path. A missing tool only means CrearAcceso answers 52 and that shortcut is not made.
    const QString soporte = carpetaPrograma + QStringLiteral("/../Comun/Soporte/");
    CrearAcceso(nombrePrincipal, soporte + QStringLiteral("SoporteOrvik.exe"), QStringLiteral("Desktop"), {});
    CrearAcceso(QStringLiteral("Soporte Orvik TeamViewer"), soporte + QStringLiteral("SoporteOrvikTV.exe"), QStringLiteral("Desktop"), {});
}
