#include "data/award_tables.h"

#include <algorithm>

namespace data {
namespace {

using table::FieldSpec;

const FieldSpec kStatusMb[] = {{"STATUSMB", 'C', 1}};

const FieldSpec kWazHead[] = {{"WAZ", 'C', 2}, {"WAZNAME", 'C', 30}, {"DEL_CTRY", 'N', 1}};
const FieldSpec kWasHead[] = {{"WAS", 'C', 2}, {"WASNAME", 'C', 20}, {"DISTRICT", 'C', 1}};
const FieldSpec kWacHead[] = {{"WAC", 'C', 2}, {"WACNAME", 'C', 20}};

std::vector<FieldSpec> templateLayout(std::span<const FieldSpec> head, bool multiBand) {
  return multiBand ? awardMultiBandLayout(head, kFiveBands, kStatusMb) : awardAllBandLayout(head);
}

}  // namespace

std::span<const FieldSpec> awardEntryFields() {
  static const FieldSpec fields[] = {{"PREFIX_", 'C', 8}, {"CALL_", 'C', 10},  {"SUFFIX_", 'C', 6},
                                     {"DATE_", 'D', 8},   {"TIME_", 'C', 5},   {"BAND_", 'N', 3},
                                     {"MODE_", 'C', 8},   {"DSTATUS", 'C', 10}};
  return fields;
}

std::vector<FieldSpec> awardBandBlock(int band) {
  std::vector<FieldSpec> block;
  for (FieldSpec f : awardEntryFields()) {
    f.name.erase(std::remove(f.name.begin(), f.name.end(), '_'), f.name.end());
    f.name += std::to_string(band);
    block.push_back(std::move(f));
  }
  return block;
}

std::vector<FieldSpec> awardAllBandLayout(std::span<const FieldSpec> head,
                                          std::span<const FieldSpec> tail) {
  std::vector<FieldSpec> fields(head.begin(), head.end());
  fields.insert(fields.end(), awardEntryFields().begin(), awardEntryFields().end());
  fields.insert(fields.end(), tail.begin(), tail.end());
  return fields;
}

std::vector<FieldSpec> awardMultiBandLayout(std::span<const FieldSpec> head,
                                            std::span<const int> bands,
                                            std::span<const FieldSpec> tail) {
  std::vector<FieldSpec> fields(head.begin(), head.end());
  for (int band : bands) {
    const std::vector<FieldSpec> block = awardBandBlock(band);
    fields.insert(fields.end(), block.begin(), block.end());
  }
  fields.insert(fields.end(), tail.begin(), tail.end());
  return fields;
}

namespace {
const FieldSpec kDxccHead[] = {{"DXCC", 'C', 5}, {"LAND_", 'C', 38}, {"DEL_CTRY", 'N', 1}};
const FieldSpec kIotaHead[] = {{"IOTA", 'C', 5}, {"DXCC", 'C', 10}, {"IOTANAME", 'C', 78}};
const FieldSpec kWaeHead[] = {
    {"WAE", 'C', 5}, {"LAND_", 'C', 38}, {"DEL_WAE", 'N', 1}, {"PUNKTE", 'N', 2}};
const FieldSpec kPunkte4[] = {{"PUNKTE4", 'N', 2}};
}  // namespace

std::vector<FieldSpec> dxccResultLayout() {
  return awardAllBandLayout(kDxccHead);
}
std::vector<FieldSpec> dxccMultiBandLayout(std::span<const int> bands) {
  return awardMultiBandLayout(kDxccHead, bands, kStatusMb);
}
std::vector<FieldSpec> iotaResultLayout() {
  return awardAllBandLayout(kIotaHead);
}
std::vector<FieldSpec> iotaMultiBandLayout() {
  return awardMultiBandLayout(kIotaHead, kNineBands, kStatusMb);
}
std::vector<FieldSpec> wazTemplateLayout(bool multiBand) {
  return templateLayout(kWazHead, multiBand);
}
std::vector<FieldSpec> wasTemplateLayout(bool multiBand) {
  return templateLayout(kWasHead, multiBand);
}
std::vector<FieldSpec> wacTemplateLayout(bool multiBand) {
  return templateLayout(kWacHead, multiBand);
}
std::vector<FieldSpec> waeResultLayout() {
  return awardAllBandLayout(kWaeHead);
}
std::vector<FieldSpec> waeMultiBandLayout() {
  return awardMultiBandLayout(kWaeHead, kWaeBands, kPunkte4);
}

std::vector<FieldSpec> dldResultLayout() {
  return {{"DOK", 'C', 12},       {"DOKNAME_", 'C', 50}, {"BAND_", 'C', 5},   {"MODE_", 'C', 8},
          {"CALLSIGN_", 'C', 10}, {"SUFFIX_", 'C', 6},   {"DATE_", 'D', 8},   {"TIME_", 'C', 5},
          {"GQSL_", 'C', 1},      {"DXCC", 'C', 5},      {"DSTATUS", 'C', 10}};
}

std::vector<AwardTemplate> awardTemplates() {
  return {{"wazsb.dbf", wazTemplateLayout(false)}, {"wazmb.dbf", wazTemplateLayout(true)},
          {"wassb.dbf", wasTemplateLayout(false)}, {"wasmb.dbf", wasTemplateLayout(true)},
          {"wacsb.dbf", wacTemplateLayout(false)}, {"wacmb.dbf", wacTemplateLayout(true)}};
}

}  // namespace data
