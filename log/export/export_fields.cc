/*
 * Pairs the texts of the field list with the log's field names and hands the table out read-only.
 * Position is the only link to the flags: entry k, counted from 0, belongs to flags[k] and to
 * index k + 1 of the dialog's list.
 */
#include "log/export/export_fields.h"

namespace logbook {

namespace {

// Reordering or inserting rows changes what a flag means: "QTH" is entry 10 and so answers to
// flags[10].
constexpr ExportField kFields[] = {
    {"Date", "DATUM"},
    {"Begin time", "AZEIT"},
    {"End time", "EZEIT"},
    {"Mode", "MODE"},
    {"Frequency", "FREQ"},
    {"Received report", "ERPT"},
    {"Sent report", "GRPT"},
    {"DOK / OK", "DOK"},
    {"District", "DISTRICT"},
    {"Name", "OP_NAME"},
    {"QTH", "ORT"},
    {"Locator", "LOCATOR"},
    {"DIG", "DIG"},
    {"Remarks", "BEM"},
    {"Outgoing QSL", "GQSL"},
    {"Incoming QSL", "EQSL"},
    {"Band", "BAND"},
    {"DXCC", "DXCC"},
    {"Continent", "CN"},
    {"CQ Zone", "ZONE"},
    {"ITU", "ITU"},
    {"WAE", "WAE"},
    {"WPX", "WPX"},
    {"IOTA", "IOTA"},
    {"Special", "SPEZ"},
    {"Transmit Power", "PWR"},
    {"RIG", "RIG"},
    {"TX", "TX"},
    {"ANT", "ANT"},
    {"QSL Manager", "QSLMGR"},
    {"Points", "POINTS"},
    {"Sat Mode", "SATMODE"},
    {"Sat Name", "SATNAME"},
    {"HomeQTH", "QTHREF"},
    {"QslType", "QSLTYPE"},
    {"QslDate", "QSLRDATE"},
    {"LoTWstate", "LOTW_STATE"},
    {"QsoNbr", "QSONBR"},
    {"US State", "USSTATE"},
    {"US County", "USCOUNTY"},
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
};
// Stops the build when a row is added or lost; two rows swapped would pass unnoticed.
static_assert(std::size(kFields) == 55);

}  // namespace

// The span views static storage, so it stays valid.
std::span<const ExportField> exportFields() {
  return kFields;
}

}  // namespace logbook
