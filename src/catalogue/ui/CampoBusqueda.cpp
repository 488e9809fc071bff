/*
 * Edits a code that must belong to the Busqueda's table. It combines a line edit, a picker button
 * and a label showing the name found. What is typed is checked once, in validar(): when the field
 * is left with changed text, on Return or Enter, or after a code is picked with F3 or the button.
 * That check announces the result through codigoAceptado or codigoRechazado. m_validado holds the
 * text last checked or set, so the same text is not checked twice. setCodigo() fills the field
 * without announcing anything.
 */
#include "catalogue/ui/CampoBusqueda.h"

#include "catalogue/Buscador.h"
#include "catalogue/TextoCampo.h"
#include "catalogue/ui/frmBuscar.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "platform/ui/EnviarTab.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CampoBusqueda::CampoBusqueda(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos, QWidget *parent)
    : QWidget(parent), m_busqueda(busqueda), m_buscador(buscador), m_dialogos(dialogos), m_editor(new QLineEdit(this)),
      m_nombre(new QLabel(this))
{
    m_editor->setObjectName(QStringLiteral("codigo"));
    m_editor->setMaximumWidth(110);
    m_editor->setToolTip(QStringLiteral("F3: buscar %1").arg(busqueda.singular));
    m_editor->installEventFilter(this);
    m_nombre->setObjectName(QStringLiteral("nombre"));
    m_nombre->setMinimumWidth(160);
    auto *lupa = new QToolButton(this);
    lupa->setObjectName(QStringLiteral("cmdBuscar"));
    lupa->setText(QStringLiteral("…"));
    lupa->setFocusPolicy(Qt::NoFocus);
    lupa->setToolTip(m_editor->toolTip());
    connect(lupa, &QToolButton::clicked, this, &CampoBusqueda::buscar);
    // Return never reaches the editor, because eventFilter() takes it. So this only runs when the
    // focus leaves with text not yet checked.
    connect(m_editor, &QLineEdit::editingFinished, this, [this] {
        if (m_editor->text() != m_validado)
            validar();
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    layout->addWidget(lupa);
    layout->addWidget(m_nombre, 1);
    setFocusProxy(m_editor);
}

QString CampoBusqueda::codigo() const
{
    return m_editor->text().trimmed();
}

QString CampoBusqueda::nombre() const
{
    return m_nombre->text();
}

void CampoBusqueda::setCodigo(const QString &codigo)
{
    m_editor->setText(codigo);
    // Marked as checked, so leaving the field right after a programmatic set does not announce it.
    m_validado = codigo;
    m_nombre->clear();
    // A blank or malformed code shows no name and needs no query.
    if (codigo.trimmed().isEmpty() || !TextoCampo::errorCodigo(m_busqueda, codigo).isEmpty())
        return;
    try {
        m_nombre->setText(m_buscador.nombre(m_busqueda, TextoCampo::codigo(codigo)).value_or(QString()));
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), objectName() + QStringLiteral(":setCodigo"));
    }
}

void CampoBusqueda::setSoloLectura(bool soloLectura)
{
    m_editor->setReadOnly(soloLectura);
    // The button is found by the objectName the constructor gave it.
    findChild<QToolButton *>(QStringLiteral("cmdBuscar"))->setEnabled(!soloLectura);
}

void CampoBusqueda::rechazar(const QString &mensaje)
{
    // Emptied before the message shows, so that the focus the message takes finds nothing to check.
    m_editor->clear();
    m_validado.clear();
    m_nombre->clear();
    m_dialogos.message(mensaje, QStringLiteral("¡ Atención !"), DialogIcon::Information);
    m_editor->setFocus();
    emit codigoRechazado();
}

bool CampoBusqueda::validar()
{
    QString codigo = m_editor->text().trimmed();
    // The raw text is kept, not the trimmed one, because editingFinished compares it with the
    // editor's raw text.
    m_validado = m_editor->text();
    m_nombre->clear();
    // An empty field is accepted as no code, with existe false.
    if (codigo.isEmpty()) {
        emit codigoAceptado(QString(), false);
        return true;
    }
    std::optional<QString> nombre;
    try {
        if (TextoCampo::errorCodigo(m_busqueda, codigo).isEmpty())
            nombre = m_buscador.nombre(m_busqueda, TextoCampo::codigo(codigo));
        // Not a code of the table: perhaps another code of one of its rows (a bar code scanned).
        if (const auto otro = nombre ? std::nullopt : m_buscador.codigoAlternativo(m_busqueda, codigo)) {
            // The code of the row found replaces what was typed, so the editor and the signal
            // carry the table's own code.
            codigo = QString::number(*otro);
            nombre = m_buscador.nombre(m_busqueda, *otro);
            m_editor->setText(codigo);
            m_validado = codigo;
        }
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), objectName() + QStringLiteral(":validar"));
        // A database error leaves the field as typed and emits nothing.
        return false;
    }
    if (!nombre) {
        // What cannot be a code is refused as such, unless other codes could have named a row.
        const QString error = TextoCampo::errorCodigo(m_busqueda, codigo);
        // Example: "abc" on a table with alternative codes and new codes not allowed skips this
        // branch. It then gets the "No existe" message. With new codes allowed, "abc" gets the
        // format message instead.
        if (!error.isEmpty() && (m_admiteNuevos || !m_busqueda.alternativo)) {
            rechazar(error);
            return false;
        }
        // With new codes allowed, a well-formed unknown code such as "57" falls through and is
        // accepted with existe false.
        if (!m_admiteNuevos) {
            rechazar(QStringLiteral("No existe %1 con el código %2.").arg(m_busqueda.ninguno, codigo));
            return false;
        }
    }
    m_nombre->setText(nombre.value_or(QString()));
    emit codigoAceptado(codigo, nombre.has_value());
    return true;
}

void CampoBusqueda::buscar()
{
    if (m_editor->isReadOnly())
        return;
    // The typed text is handed to the picker only when it is not a valid code.
    const auto codigo = frmBuscar::buscar(m_busqueda, m_buscador, m_dialogos,
                                          TextoCampo::errorCodigo(m_busqueda, m_editor->text()).isEmpty() ? QString()
                                                                                                         : m_editor->text().trimmed(),
                                          this);
    if (!codigo)
        return;
    m_editor->setText(*codigo);
    // The focus returns to the editor so that validarYSeguir() can move on with a Tab.
    m_editor->setFocus();
    validarYSeguir();
}

void CampoBusqueda::validarYSeguir()
{
    // Whoever took the code may have moved the focus already (a window loading its record).
    if (validar() && window()->focusWidget() == m_editor)
        EnviarTab(m_editor);
}

bool CampoBusqueda::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both keys are consumed, so the line edit never handles them itself.
        if (key == Qt::Key_F3) {
            buscar();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            validarYSeguir();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
