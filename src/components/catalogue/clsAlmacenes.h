#pragma once

#include "components/catalogue/FichaCatalogo.h"
#include "platform/database/Connection.h"
#include "platform/types/Currency.h"

#include <QString>

class clsEmpresa;

// A warehouse as sales and receipts use it.
struct Almacen
{
    int codigo = 0;
    QString nombre, abrev;
    int tipoImpuesto = 0;   // 0 IGIC, otherwise IVA
    Currency porcIncrementoAlbaran;
    bool bloquearFacturacionExterna = false;
    bool controlUbicacion = false;
    bool controlLotes = false, controlCaducidad = false;
    bool textoConvenio = false;
    int almacenConvenio = 0;
    int tarifa = -1, tarifaProm = -1;
    bool verifComprasMini = false;
    bool verifArtAlmacenEntradas = false;
    int cfgStockTransito = 0;
    bool checkvsPed = false;
    int grupoBloqueo = 0;
    QString ctaVentas;
    bool bloqueado = false;
    int empresaContable = 0;   // as stored; 0 = the warehouse's own company

    bool esIva() const { return tipoImpuesto != 0; }
    // The accounting company of the warehouse's documents.
    int empresaContableDe(int empresa) const { return empresaContable < 1 ? empresa : empresaContable; }
    // The warehouse whose supplier agreements apply to its receipts.
    int almacenDeConvenios() const { return almacenConvenio > 0 ? almacenConvenio : codigo; }
};

// The warehouse component: loads a warehouse of the company.
class clsAlmacenes : public FichaCatalogo<Almacen>
{
public:
    clsAlmacenes(Connection conexion, const clsEmpresa &empresa);
    bool Cargar(int codigo);

private:
    std::optional<Almacen> leer(int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
