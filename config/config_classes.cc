/*
 * Enters the configuration dialogs in the class registry, so that they can be created and their
 * methods called by name. A dialog takes two entries: a layout class, and a behaviour class that
 * names the layout as its parent and carries the callable methods. registerConfigClasses is the
 * only way in; it enters the first few pairs itself and leaves the rest to helpers grouped by
 * subject. Methods are given as plain member pointers, or as lambdas where arguments have to be
 * converted or repacked first.
 */
#include "config/config_classes.h"

#include <string>
#include <vector>

#include "config/k_allg.h"
#include "config/k_allg_list.h"
#include "config/k_bandplan.h"
#include "config/k_browsereditmode.h"
#include "config/k_callbook.h"
#include "config/k_cat.h"
#include "config/k_cat_xlt.h"
#include "config/k_contest.h"
#include "config/k_copy_prev_qso.h"
#include "config/k_europaloc.h"
#include "config/k_fieldcolor.h"
#include "config/k_fields.h"
#include "config/k_mixw.h"
#include "config/k_packet.h"
#include "config/k_packet_dxspot.h"
#include "config/k_packettcpip.h"
#include "config/k_qsl_criteria.h"
#include "config/k_qslmgr.h"
#include "config/k_rotor.h"
#include "config/k_shellbg.h"
#include "config/k_various.h"
#include "config/k_vorbes.h"
#include "config/k_vorbes_list.h"
#include "config/k_vorein.h"
#include "config/konfiguration.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listview.h"
#include "platform/xbase/class_registry.h"

namespace config {

namespace {

// The layout class `vo` and its behaviour class `name` on it, made with their owner; `methods`
// adds the behaviour's methods.
template <typename Layout, typename Dialog, typename Methods>
void defineDialog(const char* vo, const char* name, Methods methods) {
  // The layout is entered first, so its name is already known when the behaviour class refers to
  // it as its parent. The parent of the layout is fixed here as DATADIALOG; a dialog on another
  // base has to be entered by hand.
  xbase::defineClass<Layout>(vo).inherits("DATADIALOG").factory([](gui::Window* owner) {
    return gui::create<Layout>(owner).get();
  });
  // The definition is kept in a variable because `methods` goes on adding to it after the parent
  // and the factory are set. Its type differs from dialog to dialog, which is why the callers'
  // lambdas take it as `auto&`.
  auto def = xbase::defineClass<Dialog>(name);
  // Both factories pass on nothing but the owner, so a class entered here must be constructible
  // from its owner alone. Anything else a dialog needs has to reach it afterwards through its
  // methods.
  def.inherits(vo).factory([](gui::Window* owner) { return gui::create<Dialog>(owner).get(); });
  methods(def);
}

// K_VORBES_LIST takes its rows as {code, text} arrays when called by name.
std::vector<KindRow> kindRows(const xbase::Array& rows) {
  // The texts are copied out of the arrays, so the result no longer depends on the caller's rows.
  std::vector<KindRow> kinds;
  for (std::size_t i = 1; i <= rows.size(); ++i) {
    // An entry that is not an array is left out, so the result can be shorter than `rows` and
    // positions can shift.
    if (!rows.at(i).isArray()) continue;
    const xbase::Array& row = rows.at(i).asArray();
    // A missing column or one that is not a string becomes an empty text, and the row itself is
    // kept: {"CW"} gives the pair "CW" and "".
    auto text = [&](std::size_t n) {
      return n <= row.size() && row.at(n).isString() ? row.at(n).asString() : std::string();
    };
    kinds.push_back({text(1), text(2)});
  }
  return kinds;
}

// Dialogs around entering a QSO: default values, field selection and what is copied from the
// previous QSO.
void registerEntryDefaultClasses() {
  using KV = K_VORBES;
  defineDialog<K_VORBES_VO, KV>("K_VORBES_VO", "K_VORBES", [](auto& def) {
    // The strings are what callers by name use, so renaming a C++ method must leave its string
    // unchanged. The lambda for K_VORBES_SETARTVAL owns its two texts for the length of the call,
    // whatever kind of reference the method takes.
    def.method("K_VORBES_SAVE_PB", &KV::K_VORBES_SAVE_PB)
        .method("K_VORBES_SETARTVAL",
                [](KV& d, std::string code, std::string key) { d.K_VORBES_SETARTVAL(code, key); })
        .method("QRGPB", &KV::QRGPB)
        .method("MODEPB", &KV::MODEPB)
        .method("ERPTPB", &KV::ERPTPB)
        .method("GRPTPB", &KV::GRPTPB)
        .method("EQSLPB", &KV::EQSLPB)
        .method("GQSLPB", &KV::GQSLPB)
        .method("AZEITPB", &KV::AZEITPB)
        .method("EZEITPB", &KV::EZEITPB)
        .method("POWERPB", &KV::POWERPB)
        .method("SPEZIALPB", &KV::SPEZIALPB)
        .method("REMPB", &KV::REMPB)
        .method("SATNAMEPB", &KV::SATNAMEPB)
        .method("SATMODEPB", &KV::SATMODEPB);
  });
  using KL = K_VORBES_LIST;
  defineDialog<K_VORBES_LIST_VO, KL>("K_VORBES_LIST_VO", "K_VORBES_LIST", [](auto& def) {
    // Only PUTLVVALUES needs a lambda here, because its rows arrive as an xbase array and the
    // method wants them as KindRow entries.
    def.method("OKPB", &KL::OKPB)
        .method("FILLLV", &KL::FILLLV)
        .method("PUTLVVALUES",
                [](KL& d, xbase::Array rows, std::string code, std::string key, double caption) {
                  // The caption number arrives as a double and loses any fraction here; the rows
                  // go through kindRows first.
                  d.PUTLVVALUES(kindRows(rows), code, key, int(caption));
                });
  });
  defineDialog<K_VOREIN_VO, K_VOREIN>("K_VOREIN_VO", "K_VOREIN", [](auto& def) {
    def.method("K_VOREIN_PB", &K_VOREIN::K_VOREIN_PB);
  });
  using KF = K_FIELDS;
  defineDialog<K_FIELDS_VO, KF>("K_FIELDS_VO", "K_FIELDS", [](auto& def) {
    def.method("PBINCLUDE", &KF::PBINCLUDE)
        .method("PBEXCLUDE", &KF::PBEXCLUDE)
        .method("PBUP", &KF::PBUP)
        .method("PBDOWN", &KF::PBDOWN)
        .method("PBINCLUDEALL", &KF::PBINCLUDEALL)
        .method("PBEXCLUDEALL", &KF::PBEXCLUDEALL)
        .method("PBSTANDARD", &KF::PBSTANDARD)
        .method("PBOK", &KF::PBOK)
        // The list and the row hit, counted from 1 (0: none).
        .method("LISTVIEWMOUSEBUTTONDOUBLECLICK", [](KF& d, gui::Window* list, double row) {
          // A null pointer or a window that is not a list view fails the cast, and the call is
          // then ignored. For a list view, row 1 becomes index 0, and a click that hit no row
          // arrives at the method as -1.
          if (auto* view = dynamic_cast<gui::ListView*>(list))
            d.LISTVIEWMOUSEBUTTONDOUBLECLICK(*view, int(row) - 1);
        });
  });
  using KC = K_COPY_PREV_QSO;
  defineDialog<K_COPY_PREV_QSO_VO, KC>("K_COPY_PREV_QSO_VO", "K_COPY_PREV_QSO",
                                       [](auto& def) { def.method("SAVE_PB", &KC::SAVE_PB); });
}

// Dialogs for colours and background, followed by contest, QSL criteria, band plan, locator and
// browser editing. Apart from the last pair they all share the DATADIALOG base and go through
// defineDialog.
void registerLookClasses() {
  using KC = K_FIELDCOLOR;
  defineDialog<K_FIELDCOLOR_VO, KC>("K_FIELDCOLOR_VO", "K_FIELDCOLOR", [](auto& def) {
    def.method("KFCSELPB", &KC::KFCSELPB)
        .method("KFCNOTSELPB", &KC::KFCNOTSELPB)
        .method("KFCNEWCALLPB", &KC::KFCNEWCALLPB)
        .method("KFCCLOCKPB", &KC::KFCCLOCKPB)
        .method("KFCSAVEPB", &KC::KFCSAVEPB)
        .method("SETFBCOLOR", [](KC& d, std::uint32_t tr, std::uint32_t br, std::uint32_t tg,
                                 std::uint32_t bg, std::uint32_t tb, std::uint32_t bb) {
          // The six numbers become one braced argument in exactly the order received, `t` and `b`
          // alternating. They all have the same type, so a swapped pair would still compile and
          // merely give wrong colours.
          d.SETFBCOLOR({tr, br, tg, bg, tb, bb});
        });
  });
  defineDialog<K_SHELLBG_VO, K_SHELLBG>("K_SHELLBG_VO", "K_SHELLBG", [](auto& def) {
    def.method("K_SHELLBGPBOK", &K_SHELLBG::K_SHELLBGPBOK);
  });
  defineDialog<K_CONTEST_VO, K_CONTEST>("K_CONTEST_VO", "K_CONTEST", [](auto& def) {
    def.method("CONTSTOKPB", &K_CONTEST::CONTSTOKPB);
  });
  using KQ = K_QSL_CRITERIA;
  defineDialog<K_QSL_CRITERIA_VO, KQ>("K_QSL_CRITERIA_VO", "K_QSL_CRITERIA", [](auto& def) {
    def.method("K_QSL_CRITERIA_PB", &KQ::K_QSL_CRITERIA_PB)
        .method("SETAWARDTITLE", &KQ::SETAWARDTITLE);
  });
  defineDialog<K_VARIOUS_VO, K_VARIOUS>("K_VARIOUS_VO", "K_VARIOUS", [](auto& def) {
    def.method("K_VARIOUS_PB", &K_VARIOUS::K_VARIOUS_PB);
  });
  using KP = K_BANDPLAN;
  defineDialog<K_BANDPLAN_VO, KP>("K_BANDPLAN_VO", "K_BANDPLAN", [](auto& def) {
    // CELLEDIT is the one entry here with an argument spelled out: it takes a general value and
    // hands the method's result back to the caller.
    def.method("CREATEBANDBRW", &KP::CREATEBANDBRW)
        .method("CREATESERVER", &KP::CREATESERVER)
        .method("CELLEDIT", [](KP& d, xbase::Value e) { return d.CELLEDIT(e); })
        .method("NEWBANDPB", &KP::NEWBANDPB)
        .method("DELBANDPB", &KP::DELBANDPB)
        .method("NEWMODEPB", &KP::NEWMODEPB)
        .method("DELMODEPB", &KP::DELMODEPB)
        .method("SORTPB", &KP::SORTPB)
        .method("DEFAULTSPB", &KP::DEFAULTSPB)
        .method("OKPB", &KP::OKPB);
  });
  using KE = K_EUROPALOC;
  defineDialog<K_EUROPALOC_VO, KE>("K_EUROPALOC_VO", "K_EUROPALOC", [](auto& def) {
    // Plain member pointers are enough here; a lambda is used elsewhere only where the arguments
    // need handling before the method sees them.
    def.method("EUROCLOCPB", &KE::EUROCLOCPB)
        .method("EUROLOCOKPB", &KE::EUROLOCOKPB)
        .method("EURONEWPB", &KE::EURONEWPB)
        .method("EUROSAVEPB", &KE::EUROSAVEPB)
        .method("EUROWLOCPB", &KE::EUROWLOCPB)
        .method("EUROQRBPB", &KE::EUROQRBPB)
        .method("SETELCOLOR", &KE::SETELCOLOR);
  });
  using KB = K_BROWSEREDITMODE;
  // This pair is written out because its layout descends from DIALOGWINDOW, while defineDialog
  // would enter it under DATADIALOG. The order is the same: layout first, then the behaviour class
  // on top of it.
  xbase::defineClass<K_BROWSEREDITMODE_VO>("K_BROWSEREDITMODE_VO")
      .inherits("DIALOGWINDOW")
      .factory([](gui::Window* owner) { return gui::create<K_BROWSEREDITMODE_VO>(owner).get(); });
  xbase::defineClass<KB>("K_BROWSEREDITMODE")
      .inherits("K_BROWSEREDITMODE_VO")
      .factory([](gui::Window* owner) { return gui::create<KB>(owner).get(); })
      .method("OKPB", &KB::OKPB);
}

// Dialogs with the settings for CAT, rotor and MixW; their methods take their arguments as they
// come, without a lambda.
void registerStationLinkClasses() {
  defineDialog<K_CAT_VO, K_CAT>("K_CAT_VO", "K_CAT", [](auto& def) {
    def.method("K_CAT_SAVE_PB", &K_CAT::K_CAT_SAVE_PB)
        .method("K_CAT_XLT_PB", &K_CAT::K_CAT_XLT_PB)
        .method("K_CAT_HRDBROWSEPB", &K_CAT::K_CAT_HRDBROWSEPB);
  });
  defineDialog<K_CAT_XLT_VO, K_CAT_XLT>("K_CAT_XLT_VO", "K_CAT_XLT", [](auto& def) {
    def.method("K_CAT_XLT_PBOK", &K_CAT_XLT::K_CAT_XLT_PBOK);
  });
  defineDialog<K_ROTOR_VO, K_ROTOR>("K_ROTOR_VO", "K_ROTOR", [](auto& def) {
    def.method("K_ROTOR_OKPB", &K_ROTOR::K_ROTOR_OKPB)
        .method("K_ROTOR_PATH_PB", &K_ROTOR::K_ROTOR_PATH_PB);
  });
  defineDialog<K_MIXW_VO, K_MIXW>("K_MIXW_VO", "K_MIXW", [](auto& def) {
    def.method("K_MIXW_OKPB", &K_MIXW::K_MIXW_OKPB)
        .method("K_MIXW_PATH_PB", &K_MIXW::K_MIXW_PATH_PB);
  });
}

// Dialogs with the settings for callbook and QSL manager lookups.
void registerLookupSettingClasses() {
  using KB = K_CALLBOOK;
  defineDialog<K_CALLBOOK_VO, KB>("K_CALLBOOK_VO", "K_CALLBOOK", [](auto& def) {
    def.method("K_CD_PATH_PB", &KB::K_CD_PATH_PB)
        .method("K_CD1_PATH_PB", &KB::K_CD1_PATH_PB)
        .method("PBUP", &KB::PBUP)
        .method("PBDOWN", &KB::PBDOWN)
        .method("K_CD_QSL_SAVE", &KB::K_CD_QSL_SAVE);
  });
  using KQ = K_QSLMGR;
  defineDialog<K_QSLMGR_VO, KQ>("K_QSLMGR_VO", "K_QSLMGR", [](auto& def) {
    def.method("K_MGR_PATH_PB", &KQ::K_MGR_PATH_PB).method("K_QSLMGR_SAVE", &KQ::K_QSLMGR_SAVE);
  });
}

// Dialogs for the sources of the spots and for the choice of spots by band.
void registerSpotSourceClasses() {
  using KP = K_PACKET;
  defineDialog<K_PACKET_VO, KP>("K_PACKET_VO", "K_PACKET", [](auto& def) {
    def.method("PACKETVELMAR", &KP::PACKETVELMAR)
        .method("PACKETOTHER", &KP::PACKETOTHER)
        .method("PRDDEPROGPB", &KP::PRDDEPROGPB)
        .method("PACKETOTHERDDE", &KP::PACKETOTHERDDE)
        .method("PACKETEP_DDE", &KP::PACKETEP_DDE)
        .method("K_PACKET_SAVE_PB", &KP::K_PACKET_SAVE_PB)
        .method("PACKETDXTELNET", &KP::PACKETDXTELNET)
        .method("K_PACKET_TCPIP_PB", &KP::K_PACKET_TCPIP_PB)
        .method("PACKETTCPIP", &KP::PACKETTCPIP)
        .method("K_PACKET_DXSPOT_PB", &KP::K_PACKET_DXSPOT_PB);
  });
  defineDialog<K_PACKETTCPIP_VO, K_PACKETTCPIP>("K_PACKETTCPIP_VO", "K_PACKETTCPIP", [](auto& def) {
    def.method("OKPB", &K_PACKETTCPIP::OKPB);
  });
  using KD = K_PACKET_DXSPOT;
  defineDialog<K_PACKET_DXSPOT_VO, KD>("K_PACKET_DXSPOT_VO", "K_PACKET_DXSPOT", [](auto& def) {
    // The three band methods take an int, but a number arrives here as a double: 20.0 becomes 20,
    // and a fraction would be cut off rather than rounded. Their lambdas return nothing to the
    // caller.
    def.method("SAVEPB", &KD::SAVEPB)
        .method("CHANGESPOTARR", [](KD& d, double band) { d.CHANGESPOTARR(int(band)); })
        .method("GETSPOTARR", [](KD& d, double band) { d.GETSPOTARR(int(band)); })
        .method("RESELECTDXCC", [](KD& d, double band) { d.RESELECTDXCC(int(band)); });
  });
}

}  // namespace

// This has to run before one of these dialogs is created by name, because until then the registry
// has no factory for it.
void registerConfigClasses() {
  xbase::defineClass<KONFIGURATION_VO>("KONFIGURATION_VO")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<KONFIGURATION_VO>(owner).get(); });
  // The behaviour class names its layout by string, so this string must match the one the layout
  // was entered under; the compiler does not check it.
  xbase::defineClass<KONFIGURATION>("KONFIGURATION")
      .inherits("KONFIGURATION_VO")
      .factory([](gui::Window* owner) { return gui::create<KONFIGURATION>(owner).get(); })
      .method("FILLCONFIGLISTBOX", &KONFIGURATION::FILLCONFIGLISTBOX)
      .method("KONFIG_SEL_PB", &KONFIGURATION::KONFIG_SEL_PB)
      .method("KONFIG_OK_PB", &KONFIGURATION::KONFIG_OK_PB)
      .method("KONFIG_COPY_PB", &KONFIGURATION::KONFIG_COPY_PB)
      .method("KONFIG_DEL_PB", &KONFIGURATION::KONFIG_DEL_PB)
      .method("PUTCONFIGNAME", [](KONFIGURATION& d, std::string name) { d.PUTCONFIGNAME(name); });
  xbase::defineClass<K_NEWCFGNAME_VO>("K_NEWCFGNAME_VO")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<K_NEWCFGNAME_VO>(owner).get(); });
  xbase::defineClass<K_NEWCFGNAME>("K_NEWCFGNAME")
      .inherits("K_NEWCFGNAME_VO")
      .factory([](gui::Window* owner) { return gui::create<K_NEWCFGNAME>(owner).get(); })
      .method("SAVEPB", &K_NEWCFGNAME::SAVEPB);
  xbase::defineClass<K_ALLG_VO>("K_ALLG_VO").inherits("DATADIALOG").factory([](gui::Window* owner) {
    return gui::create<K_ALLG_VO>(owner).get();
  });
  // K_ALLG_SETVAL receives the values as one xbase array. Such arrays are shared, so taking it by
  // value does not give the dialog elements of its own.
  xbase::defineClass<K_ALLG>("K_ALLG")
      .inherits("K_ALLG_VO")
      .factory([](gui::Window* owner) { return gui::create<K_ALLG>(owner).get(); })
      .method("K_ALLG_SAVE_PB", &K_ALLG::K_ALLG_SAVE_PB)
      .method("K_ALLG_LIST_PB", &K_ALLG::K_ALLG_LIST_PB)
      .method("K_ALLG_LOGFILE_PB", &K_ALLG::K_ALLG_LOGFILE_PB)
      .method("K_ALLG_SETVAL", [](K_ALLG& d, xbase::Array values) { d.K_ALLG_SETVAL(values); });
  xbase::defineClass<K_ALLG_LIST_VO>("K_ALLG_LIST_VO")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<K_ALLG_LIST_VO>(owner).get(); });
  xbase::defineClass<K_ALLG_LIST>("K_ALLG_LIST")
      .inherits("K_ALLG_LIST_VO")
      .factory([](gui::Window* owner) { return gui::create<K_ALLG_LIST>(owner).get(); })
      .method("COPYPB", &K_ALLG_LIST::COPYPB)
      .method("ENDPB", &K_ALLG_LIST::ENDPB);
  // The helpers are local to this namespace block, so a new one has no effect until it is called
  // here. Their order is free, since each enters both halves of its pairs and none refers to a
  // class of another helper.
  registerEntryDefaultClasses();
  registerLookClasses();
  registerStationLinkClasses();
  registerLookupSettingClasses();
  registerSpotSourceClasses();
}

}  // namespace config
