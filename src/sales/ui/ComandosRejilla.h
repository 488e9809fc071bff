#pragma once

#include <QObject>

class CamposLinea;
class CicloDocumento;
class ComandosLinea;
class EntradaLinea;
class ModeloLineas;
class QLineEdit;
class QModelIndex;
class QTableView;
class QWidget;

// The commands of the sales window's grid of lines: delete, move, comment, the supply mark and
// the values typed into a cell; its buttons and keys come here and the rules are ComandosLinea's.
class ComandosRejilla : public QObject
{
    Q_OBJECT
public:
    struct Reglas
    {
        bool modificarEnGrid = false;   // quantity, price and discount typed into the grid's cell
        bool precioBloqueado = false;
        int bloqueoDescuento = 0;   // "FactExt_BloquearDtoLinea"
    };

    // campos: the entry line's field rules, which a value typed into a cell passes too.
    ComandosRejilla(QWidget &ventana, QTableView &rejilla, ModeloLineas &modelo, CicloDocumento &ciclo, ComandosLinea &comandos,
                    const CamposLinea &campos, EntradaLinea &entradaLinea, Reglas reglas);

    // The grid's current line, counted from 1; 0 without one.
    int lineaActual() const;
    // Every line the supply cycle applies to, to the type given.
    void marcarSuministro(int tipo);
    // The current article line's lot, chosen again.
    void elegirLote();

signals:
    void lineasCambiadas();
    void aLaEntrada();         // the clerk goes on in the entry line's article code
    void modificar();          // the current line goes into the entry line
    void antesDeConfirmar();   // a line is committed again: its pickers need the header as it stands

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void eliminar();
    void comentar();
    void mover(bool arriba);
    void cambiarSuministro();
    bool tecla(int tecla);
    bool editar(const QModelIndex &celda);
    void terminarEdicion(bool aceptar);

    QTableView &m_rejilla;
    ModeloLineas &m_modelo;
    CicloDocumento &m_ciclo;
    ComandosLinea &m_comandos;
    const CamposLinea &m_campos;
    EntradaLinea &m_entradaLinea;
    const Reglas m_reglas;
    QLineEdit *m_editor = nullptr;   // over the cell being edited
};
