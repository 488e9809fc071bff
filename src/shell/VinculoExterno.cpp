/*
 * Turns a company's stored link line into a program and its arguments: leer fetches the line by
 * company and Id, and interpretar splits it and fills the placeholders, so the result starts
 * without a shell.
 */
#include "shell/VinculoExterno.h"

#include "platform/database/Connection.h"

#include <QProcess>
#include <QRegularExpression>

VinculoExterno VinculoExterno::interpretar(const QString &linea, const Valores &valores)
{
    // Split first, fill afterwards: a folder or a login with blanks stays within its argument.
    const QList<std::pair<QString, QString>> marcas = {{QStringLiteral("%app.path%"), valores.carpetaPrograma},
                                                       {QStringLiteral("app.path"), valores.carpetaPrograma},
                                                       {QStringLiteral("%emp%"), QString::number(valores.empresa)},
                                                       {QStringLiteral("%usr%"), valores.usuarioLogin}};
    // Example: with folder /opt/z and company 3, "%APP.PATH%/tool %emp%" becomes program
    // /opt/z/tool with the one argument 3.
    QStringList partes = QProcess::splitCommand(linea);
    // Marks are tried in list order, so the full %app.path% is replaced before the bare app.path
    // could match and leave the percent signs behind.
    for (QString &parte : partes)
        for (const auto &[marca, valor] : marcas)
            parte.replace(QRegularExpression(QRegularExpression::escape(marca), QRegularExpression::CaseInsensitiveOption), valor);
    VinculoExterno vinculo;
    if (!partes.isEmpty())
        vinculo.programa = partes.takeFirst();
    vinculo.argumentos = partes;
    return vinculo;
}

std::optional<VinculoExterno> VinculoExterno::leer(const Connection &conexion, int id, const Valores &valores)
{
    const QVariant linea = conexion.scalar(QStringLiteral("SELECT Vinculo FROM VinculosExternos WHERE Cod_Empresa = ? AND Id = ?"),
                                           {valores.empresa, id});
    // A null result is read as no link for this company.
    if (linea.isNull())
        return std::nullopt;
    return interpretar(linea.toString(), valores);
}
