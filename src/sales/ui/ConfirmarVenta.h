#pragma once

#include "sales/grabacion/ConfirmacionVenta.h"
#include "sales/grabacion/VentanaConfirmacion.h"

#include <QObject>

#include <functional>

class CicloDocumento;
class ClienteVenta;
class QWidget;
struct Sesion;

// F9 of the sales window: confirms the window's document with ConfirmacionVenta and shows what it
// finds on the window's own controls, which it finds by their names. The customer is checked again
// with the window's customer rules, and a credit looked up for an earlier one of its document.
// After a store it calls the window's reset first and the print step (when one is given) after it.
class ConfirmarVenta : public QObject, private VentanaConfirmacion
{
public:
    using Impresion = std::function<void(const ResultadoGrabacion &)>;

    ConfirmarVenta(QWidget *ventana, Sesion &sesion, CicloDocumento &ciclo, ClienteVenta &cliente, std::function<void()> nuevoDocumento,
                   Impresion imprimir = {});

    // The stored document the window holds for change, with its date when it was loaded;
    // nothing for a new document.
    void setModificando(std::optional<ClaveVenta> clave, const QDate &fechaCarga);

    // Answers the store's code, or ConfirmacionVenta::Detenida.
    int confirmar();

private:
    void resaltarFilas(const QList<int> &filas) override;
    void marcarSinLote(const QList<int> &filas) override;
    void marcarFaltas(const QList<int> &filas) override;
    void seleccionarPestana(int pestana) override;
    void enfocar(ReaccionGrabacion::Foco campo) override;
    void habilitarBotones(ReaccionGrabacion::Botones botones) override;
    void nuevoDocumento() override;
    void imprimir(const ResultadoGrabacion &guardado) override;

    void seleccionarFilas(const QList<int> &filas);
    ConfirmacionVenta::Contexto contexto();

    QWidget *m_ventana;
    Sesion &m_sesion;
    CicloDocumento &m_ciclo;
    ClienteVenta &m_cliente;
    std::function<void()> m_nuevoDocumento;
    Impresion m_imprimir;
    std::optional<ClaveVenta> m_modificando;
    QDate m_fechaCarga;
};
