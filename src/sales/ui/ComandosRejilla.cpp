/*
 * Connects the grid's buttons, clicks and keys to line commands. Each command asks ComandosLinea
 * to act on the current line, counted from 1. When the command succeeds it emits lineasCambiadas
 * and moves the current cell to where the line now is. A double click or F2 on units, price or
 * discount can open a QLineEdit over the cell. The event filter then closes it: Enter commits the
 * typed value through EntradaLinea, and Escape or losing focus discards it. Only one such editor
 * exists at a time, and m_editor points to it.
 */
#include "sales/ui/ComandosRejilla.h"

#include "sales/documento/CicloDocumento.h"
#include "sales/lineas/ColumnasFacturacion.h"
#include "sales/lineas/ComandosLinea.h"
#include "sales/lineas/EntradaLinea.h"
#include "sales/lineas/ModeloLineas.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

ComandosRejilla::ComandosRejilla(QWidget &ventana, QTableView &rejilla, ModeloLineas &modelo, CicloDocumento &ciclo,
                                 ComandosLinea &comandos, const CamposLinea &campos, EntradaLinea &entradaLinea,
                                 Reglas reglas)
    : QObject(&ventana),
      m_rejilla(rejilla),
      m_modelo(modelo),
      m_ciclo(ciclo),
      m_comandos(comandos),
      m_campos(campos),
      m_entradaLinea(entradaLinea),
      m_reglas(reglas)
{
    // Buttons are looked up among the window's children by their object names.
    const auto boton = [&ventana](const char *nombre) { return ventana.findChild<QPushButton *>(QString::fromLatin1(nombre)); };
    connect(boton("cmdEliminar"), &QPushButton::clicked, this, &ComandosRejilla::eliminar);
    connect(boton("cmdComent"), &QPushButton::clicked, this, &ComandosRejilla::comentar);
    connect(boton("cmdMoverArriba"), &QPushButton::clicked, this, [this] { mover(true); });
    connect(boton("cmdMoverAbajo"), &QPushButton::clicked, this, [this] { mover(false); });
    // A cell that cannot be typed into sends the whole line to the entry line instead.
    connect(&m_rejilla, &QTableView::doubleClicked, this, [this](const QModelIndex &celda) {
        if (!editar(celda))
            emit modificar();
    });
    connect(&m_rejilla, &QTableView::clicked, this, [this](const QModelIndex &celda) {
        if (celda.column() == ColumnasFacturacion::Suministro)
            cambiarSuministro();
    });
    // Lets unmodified keys pressed on the grid reach tecla before the view handles them.
    m_rejilla.installEventFilter(this);
}

bool ComandosRejilla::eventFilter(QObject *watched, QEvent *event)
{
    const auto *teclaPulsada = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    // Returning true swallows the key, so the view does not also act on a key that tecla has
    // already handled.
    if (teclaPulsada && watched == &m_rejilla && teclaPulsada->modifiers() == Qt::NoModifier && tecla(teclaPulsada->key()))
        return true;
    // The editor's Enter commits the value and Escape drops it; both are consumed so they do not
    // reach the grid.
    if (watched == m_editor && teclaPulsada) {
        const int pulsada = teclaPulsada->key();
        if (pulsada == Qt::Key_Return || pulsada == Qt::Key_Enter || pulsada == Qt::Key_Escape) {
            terminarEdicion(pulsada != Qt::Key_Escape);
            return true;
        }
    }
    // Leaving the editor, by clicking elsewhere for instance, discards the value.
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        terminarEdicion(false);
    return QObject::eventFilter(watched, event);
}

int ComandosRejilla::lineaActual() const
{
    const int fila = m_rejilla.currentIndex().row();
    return fila >= 0 && fila < m_ciclo.documento().lineas.size() ? fila + 1 : 0;
}

void ComandosRejilla::eliminar()
{
    const int numLinea = lineaActual();
    if (numLinea == 0 || !m_comandos.Eliminar(numLinea))
        return;
    emit lineasCambiadas();
    emit aLaEntrada();
}

void ComandosRejilla::comentar()
{
    const int despuesDe = lineaActual() != 0 ? lineaActual() : int(m_ciclo.documento().lineas.size());
    if (!m_comandos.Comentar(despuesDe))
        return;
    emit lineasCambiadas();
    // Row despuesDe, counted from 0, is the line just after despuesDe, which is where the new
    // comment sits.
    m_rejilla.setCurrentIndex(m_modelo.index(despuesDe, ColumnasFacturacion::Descripcion));
    emit aLaEntrada();
}

void ComandosRejilla::mover(bool arriba)
{
    // Mover returns the line's new number, or 0 when nothing moved; with no current line, 0 is
    // passed in.
    const int numLinea = m_comandos.Mover(lineaActual(), arriba ? ComandosLinea::Direccion::Arriba : ComandosLinea::Direccion::Abajo);
    if (numLinea == 0)
        return;
    emit lineasCambiadas();
    m_rejilla.setCurrentIndex(m_modelo.index(numLinea - 1, ColumnasFacturacion::Codigo));
}

void ComandosRejilla::cambiarSuministro()
{
    const int numLinea = lineaActual();
    if (numLinea != 0 && m_comandos.CambiarSuministro(numLinea))
        m_modelo.setLineas(m_ciclo.documento().lineas);
    // The cell is set again even when nothing changed, so the cursor stays on the supply column.
    m_rejilla.setCurrentIndex(m_modelo.index(numLinea - 1, ColumnasFacturacion::Suministro));
}

void ComandosRejilla::marcarSuministro(int tipo)
{
    // Each line the supply cycle applies to goes round it until it holds the type asked for.
    const DocumentoVenta &documento = m_ciclo.documento();
    // At most three turns per line, so a type the cycle never reaches cannot loop forever; the
    // model is refreshed once at the end.
    for (int numLinea = 1; numLinea <= documento.lineas.size(); ++numLinea)
        for (int paso = 0; paso < 3 && documento.lineas.at(numLinea - 1).tipoSuministro != tipo; ++paso)
            if (!m_comandos.CambiarSuministro(numLinea))
                break;
    m_modelo.setLineas(documento.lineas);
}

void ComandosRejilla::elegirLote()
{
    const int numLinea = lineaActual();
    // A comment line has no lot to choose.
    if (numLinea == 0 || m_ciclo.documento().lineas.at(numLinea - 1).esComentario())
        return;
    // The line is committed again as it is: its lot picker opens and the choice is saved.
    emit antesDeConfirmar();
    if (m_entradaLinea.Confirmar(m_ciclo.documento().lineas.at(numLinea - 1), numLinea))
        emit lineasCambiadas();
}

bool ComandosRejilla::tecla(int tecla)
{
    // Any key not listed here returns false and is left to the grid's own navigation.
    switch (tecla) {
    case Qt::Key_Delete:
        eliminar();
        return true;
    case Qt::Key_F2:
        return editar(m_rejilla.currentIndex());
    case Qt::Key_S:
        cambiarSuministro();
        return true;
    case Qt::Key_Down:
        // Down moves within the grid until the last row; only there does it jump to the entry
        // line.
        if (m_rejilla.currentIndex().row() != m_modelo.rowCount() - 1)
            return false;
        emit aLaEntrada();
        return true;
    default:
        return false;
    }
}

bool ComandosRejilla::editar(const QModelIndex &celda)
{
    // The editor is refused when grid editing is off, the cell is invalid, or an editor is already
    // open.
    if (!m_reglas.modificarEnGrid || !celda.isValid() || m_editor)
        return false;
    ComandosLinea::CampoGrid campo;
    switch (celda.column()) {
    case ColumnasFacturacion::Unidades:
        campo = ComandosLinea::CampoGrid::Unidades;
        break;
    case ColumnasFacturacion::Pvp:
        campo = ComandosLinea::CampoGrid::Precio;
        break;
    case ColumnasFacturacion::Descuento:
        campo = ComandosLinea::CampoGrid::Descuento;
        break;
    default:
        return false;
    }
    // The line itself may forbid the field, for example a locked price or discount.
    if (!ComandosLinea::EditableEnGrid(m_ciclo.documento().lineas.at(celda.row()), campo, m_reglas.precioBloqueado,
                                       m_reglas.bloqueoDescuento))
        return false;
    // visualRect is in viewport coordinates, so the editor is parented to the viewport to sit
    // exactly over the cell.
    m_editor = new QLineEdit(m_rejilla.viewport());
    m_editor->setObjectName(QStringLiteral("txtEditarGrid"));
    // The field and the line number travel on the editor, so terminarEdicion can read them once
    // the editor is detached.
    m_editor->setProperty("campo", int(campo));
    m_editor->setProperty("linea", celda.row() + 1);
    m_editor->setAlignment(Qt::AlignRight);
    m_editor->setGeometry(m_rejilla.visualRect(celda));
    m_editor->setText(m_modelo.texto(celda.row(), celda.column()));
    m_editor->selectAll();
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus();
    return true;
}

void ComandosRejilla::terminarEdicion(bool aceptar)
{
    // m_editor is cleared first, so the FocusOut raised when focus returns to the grid finds no
    // editor and does nothing.
    QLineEdit *editor = std::exchange(m_editor, nullptr);
    if (!editor)
        return;
    // The filter is removed before the grid takes focus, so the dying editor's focus loss does not
    // come back here.
    editor->removeEventFilter(this);
    editor->deleteLater();
    m_rejilla.setFocus();
    if (!aceptar)
        return;
    // The line is committed again through the entry line's path, with the value typed.
    const int numLinea = editor->property("linea").toInt();
    emit antesDeConfirmar();
    if (m_comandos.EditarEnGrid(numLinea, ComandosLinea::CampoGrid(editor->property("campo").toInt()), editor->text(), m_campos,
                                m_entradaLinea))
        emit lineasCambiadas();
    // Keeps the edited line current, in whichever column the grid had.
    m_rejilla.setCurrentIndex(m_modelo.index(numLinea - 1, m_rejilla.currentIndex().column()));
}
