#include "shapes/collections/ceColl.h"

namespace {
const JoinKind kWireJoin{ceColl::kFlagSet,
                         ceColl::kStartJoined,
                         ceColl::kEndJoined,
                         false,
                         ceColl::kStartHost,
                         ceColl::kEndHost,
                         {ceColl::kStartHost, ceColl::kEndHost}};
}  // namespace

ceColl::ceColl() : kJoinColl(kWireJoin) {}

void ceColl::Draw(SDC& dc, kShape& circuit)
{
  DrawMembers(dc, circuit);
}
