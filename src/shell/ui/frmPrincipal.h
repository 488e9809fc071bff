#pragma once

#include "shell/Despachador.h"
#include "shell/Principal.h"
#include "shell/ui/VentanasPrograma.h"
#include "platform/commands/CommandBar.h"
#include "platform/commands/CommandLayout.h"
#include "platform/settings/SettingsStore.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class CommandBarWidgets;
class DialogoCambioClave;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

// The main window: every window of the program opens inside it. It owns the company context that
// the windows receive, shows the commands of the layout as the company and the user allow, and
// runs them through the dispatcher. Closing it ends the program.
class frmPrincipal : public QMainWindow, private AccionesPrincipal
{
    Q_OBJECT
public:
    struct Entorno
    {
        QString carpetaPrograma;
        QString ajustesUsuario;      // per-user settings file
        QString programaInformes;    // the report tool
        QHash<int, CrearVentana> ventanas = VentanasPrograma::todas();   // windows that take over their command
    };

    // The session stays start-up's; the window asks its company-load logic for it.
    frmPrincipal(Sesion &sesion, Entorno entorno, DialogoCambioClave &cambioClave, std::function<void()> alCerrar,
                 QWidget *parent = nullptr);
    ~frmPrincipal() override;

    int CodigoEmpresa() const { return m_principal->CodigoEmpresa(); }
    void setCodigoEmpresa(int codigo) { m_principal->setCodigoEmpresa(codigo); }

    // Loads the window: the command layout, the company and the notices of the load.
    void Cargar();
    bool Cargar_Empresa();
    // Runs a command as if the user had chosen it.
    void ejecutarComando(int id);
public slots:
    void MensajeBarraEstado(const QString &texto);

public:
    // The first open window of the program with that name, or none.
    QWidget *GetForm(const QString &nombre) const;

    CommandBar &barra() { return *m_barra; }
    const Principal &principal() const { return *m_principal; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *vigilado, QEvent *evento) override;

private:
    Sesion &sesion() const { return m_principal->sesion(); }

    // What the dispatcher asks of the window.
    bool cargado() const override { return m_principal->cargado(); }
    clsEmpresa &empresa() override { return m_principal->empresa(); }
    const clsUsuario &usuario() const override { return *sesion().usuario; }
    const Connection &conexion() const override { return sesion().Conexion; }
    DialogService &dialogos() override { return *sesion().dialogos; }
    QString carpetaPrograma() const override { return m_entorno.carpetaPrograma; }
    QString programaInformes() const override { return m_entorno.programaInformes; }
    QString perfil() const override { return sesion().perfil; }
    void procesarColaSQL() override {}
    void avisoPedidosCaducados() override {}
    void abrirVentana(int id, const EntradaComando &entrada) override;
    void abrirModulo(int id, const EntradaComando &entrada, int variante) override;
    void ejecutarProcedimiento(int id) override;
    bool lanzar(const QString &programa, const QStringList &argumentos) override;
    void marcasCambiadas() override;

    void crearBarraEstado();
    void crearMenuVentana();
    void actualizarBarra();
private slots:
    QWidget *mostrarEnArea(QWidget *ventana);

private:
    bool enfocar(QWidget *ventana);
    static QString nombreVentana(int id, const EntradaComando &entrada);
    bool enfocarCompartida(int id, const EntradaComando &entrada);
    // Shows a window a command opened, modal or in the window area as its row says; the window
    // when it stays open.
    QWidget *mostrar(int id, const EntradaComando &entrada, QWidget *ventana);
    // A command whose window or procedure this version does not have yet says so, by its caption.
    void noDisponible(int id);
    // A window that closes or hides itself takes its frame in the window area with it.
    void cerrarMarcoCon(QMdiSubWindow *sub, QWidget *ventana);
    void restaurarGeometria();
    void LiberarObjetos();
    void CambiarUsuario();
    void CambioEmpresa();
    void AlmacenPredeterminado();
    void comprobarTemporizador();

    Entorno m_entorno;
    DialogoCambioClave &m_cambioClave;
    std::function<void()> m_alCerrar;
    SettingsStore m_ajustesUsuario;
    CommandLayout m_layout;
    QString m_errorLayout;
    std::unique_ptr<CommandBar> m_barra;
    std::unique_ptr<Principal> m_principal;
    std::unique_ptr<CommandBarWidgets> m_widgets;
    Despachador m_despachador;
    QMdiArea *m_mdi;
    QLabel *m_panelMensajes;
    QTimer *m_tmrComprobar_Pendientes;
    QTimer *m_tmrIcono_Pendientes;
    QHash<QString, QPointer<QWidget>> m_compartidas;   // the shared instance of each window, by name
    bool m_saliendo = false;
};
