#include "import/field_definitions.h"

namespace qsoimport {

namespace {

constexpr FieldDefinitionRow kRows[kFieldDefinitionRows] = {{"Callsign", "CALLSIGN"},
                                                            {"Date", "DATE"},
                                                            {"BTime", "AZEIT"},
                                                            {"ETime", "EZEIT"},
                                                            {"Mode", "MODE"},
                                                            {"QRG", "FREQ"},
                                                            {"Band", "BAND"},
                                                            {"Rrpt", "ERPT"},
                                                            {"Srpt", "GRPT"},
                                                            {"Name", "NAME"},
                                                            {"QTH", "QTH"},
                                                            {"DOK", "DOK"},
                                                            {"District", "DISTRICT"},
                                                            {"Locator", "LOCATOR"},
                                                            {"DIG", "DIG"},
                                                            {"IOTA", "IOTA"},
                                                            {"Special", "SPEZ"},
                                                            {"Remarks", "BEM"},
                                                            {"USState", "USSTATE"},
                                                            {"USCounty", "USCOUNTY"},
                                                            {"Power", "PWR"},
                                                            {"RIG", "RIG"},
                                                            {"TX", "TX"},
                                                            {"ANT", "ANT"},
                                                            {"RQSL", "EQSL"},
                                                            {"SQSL", "GQSL"},
                                                            {"QslMgr", "QSLMGR"},
                                                            {"Satmode", "SATMODE"},
                                                            {"Satname", "SATNAME"},
                                                            {"HomeQth", "QTHREF"},
                                                            {"DXCC", "DXCC"},
                                                            {"WAE", "WAE"},
                                                            {"WPX", "WPX"},
                                                            {"Zone", "ZONE"},
                                                            {"ITU", "ITU"},
                                                            {"Continent", "CN"},
                                                            {"QslType", "QSLTYPE"},
                                                            {"QslDate", "QSLDATE"},
                                                            {"LoTWstate", "LOTWSTATE"},
                                                            {"Award_1", "AWARD1"},
                                                            {"Award_2", "AWARD2"},
                                                            {"Award_3", "AWARD3"},
                                                            {"Award_4", "AWARD4"},
                                                            {"Award_5", "AWARD5"},
                                                            {"Award_6", "AWARD6"},
                                                            {"Award_7", "AWARD7"},
                                                            {"Award_8", "AWARD8"},
                                                            {"Award_9", "AWARD9"},
                                                            {"Award_10", "AWARD10"},
                                                            {"Award_11", "AWARD11"},
                                                            {"Award_12", "AWARD12"},
                                                            {"Award_13", "AWARD13"},
                                                            {"Award_14", "AWARD14"},
                                                            {"Award_15", "AWARD15"},
                                                            {"OverrideDxcc", ""}};

}  // namespace

std::span<const FieldDefinitionRow> fieldDefinitionRows() {
  return kRows;
}

}  // namespace qsoimport
