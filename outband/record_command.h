// The shape that the optical, link-down and FMEA commands share: checks, a getter, a builder and perhaps a dump.
#pragma once

#include "outband/exchange.h"

// The argument and device checks. False when the request has been dealt with.
bool admit(const exchange& ex, call_site handler = call_site::here());

// The same, and the optical module must be ready. The commands word their note of one that is not in two ways.
enum class not_ready_note { terse, explicit_check };
bool admit_for_module(const exchange& ex, not_ready_note note, call_site handler = call_site::here());

bool output_present(const void* out, call_site getter = call_site::here());

// The getter fills a zeroed record, and a result of its own is the reply code.
template <class Record>
void answer_with_record(const exchange& ex, int (*get)(uint32_t dev_id, Record* out), const failure_record& get_failed,
                        int (*build)(requester, const Record&), void (*dump)(const Record*) = nullptr,
                        call_site handler = call_site::here())
{
    Record record{};
    if (!ex.step(get(ex.dev_id(), &record), get_failed))
        return;
    if (ex.conclude_announced(build(ex.sender(), record), handler) && dump)
        dump(&record);
}
