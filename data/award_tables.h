// The award result tables, described once: the fields of every all-band and multi-band result
// table and of the templates shipped for WAZ, WAS and WAC. The evaluations create their tables
// from these, the refdata tool writes the design and template tables from them, and the tests
// check them field by field. Every field has 0 decimals.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/create.h"

namespace data {

// Bands of the multi-band tables, in block order.
inline constexpr int kFiveBands[] = {80, 40, 20, 15, 10};
inline constexpr int kNineBands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10};
inline constexpr int kWaeBands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70};

// The eight fields of one result entry: PREFIX_ C8, CALL_ C10, SUFFIX_ C6, DATE_ D8, TIME_ C5,
// BAND_ N3, MODE_ C8, DSTATUS C10.
std::span<const table::FieldSpec> awardEntryFields();

// The entry fields of band `band` in a multi-band table: each all-band name without its
// underscore followed by the band ("PREFIX80" ... "DSTATUS80").
std::vector<table::FieldSpec> awardBandBlock(int band);

// `head`, then the entry fields (all-band) or one block per band of `bands` (multi-band), then
// `tail`.
std::vector<table::FieldSpec> awardAllBandLayout(std::span<const table::FieldSpec> head,
                                                 std::span<const table::FieldSpec> tail = {});
std::vector<table::FieldSpec> awardMultiBandLayout(std::span<const table::FieldSpec> head,
                                                   std::span<const int> bands,
                                                   std::span<const table::FieldSpec> tail);

// DXCC_DPL: DXCC C5, LAND_ C38, DEL_CTRY N1, the entry fields (11 fields).
std::vector<table::FieldSpec> dxccResultLayout();
// DXCCMBND: DXCC, LAND_, DEL_CTRY, one block per band, STATUSMB C1 (44 or 76 fields).
std::vector<table::FieldSpec> dxccMultiBandLayout(std::span<const int> bands);
// IOTA_DPL: IOTA C5, DXCC C10, IOTANAME C78, the entry fields.
std::vector<table::FieldSpec> iotaResultLayout();
// IOTAMBND: IOTA, DXCC, IOTANAME, the nine band blocks, STATUSMB (76 fields).
std::vector<table::FieldSpec> iotaMultiBandLayout();
// The templates wazsb/wazmb (WAZ C2, WAZNAME C30, DEL_CTRY N1), wassb/wasmb (WAS C2, WASNAME C20,
// DISTRICT C1) and wacsb/wacmb (WAC C2, WACNAME C20): the head, then the entry fields or the five
// band blocks and STATUSMB.
std::vector<table::FieldSpec> wazTemplateLayout(bool multiBand);
std::vector<table::FieldSpec> wasTemplateLayout(bool multiBand);
std::vector<table::FieldSpec> wacTemplateLayout(bool multiBand);
// WAE_DPL: WAE C5, LAND_ C38, DEL_WAE N1, PUNKTE N2, the entry fields (12 fields).
std::vector<table::FieldSpec> waeResultLayout();
// WAEMBND: WAE, LAND_, DEL_WAE, PUNKTE, the twelve band blocks, PUNKTE4 N2 (101 fields).
std::vector<table::FieldSpec> waeMultiBandLayout();
// DLD_DPL: DOK C12, DOKNAME_ C50, BAND_ C5, MODE_ C8, CALLSIGN_ C10, SUFFIX_ C6, DATE_ D8, TIME_
// C5, GQSL_ C1, DXCC C5, DSTATUS C10 (11 fields).
std::vector<table::FieldSpec> dldResultLayout();

// The six shipped templates, single-band before multi-band: WAZ, WAS, WAC. Their rows (key, name
// and, for WAS, district) come from the refdata tool's list.
struct AwardTemplate {
  std::string_view file;
  std::vector<table::FieldSpec> fields;
};
std::vector<AwardTemplate> awardTemplates();

}  // namespace data
