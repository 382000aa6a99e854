// The dataset framework's shared vocabulary: field types, dataset states, data events, the
// record-buffer protocol's modes and results, and the small sets the framework passes around.
#pragma once

#include "rtl/system/small_set.h"
#include "rtl/system/types.h"
#include "rtl/typinfo/type_registry.h"

namespace rtl {

// Types of field values. A dataset supports the types it can convert; the framework names every
// type (FieldTypeNames) so that errors can name an unsupported one.
enum TFieldType : Byte {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftParadoxOle,
  ftDBaseOle,
  ftTypedBinary,
  ftCursor,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftADT,
  ftArray,
  ftReference,
  ftDataSet,
  ftOraBlob,
  ftOraClob,
  ftVariant,
  ftInterface,
  ftIDispatch,
  ftGuid,
  ftTimeStamp,
  ftFMTBcd,
  ftFixedWideChar,
  ftWideMemo,
  ftOraTimeStamp,
  ftOraInterval,
  ftLongWord,
  ftShortint,
  ftByte,
  ftExtended,
  ftConnection,
  ftParams,
  ftStream,
  ftTimeStampOffset,
  ftObject,
  ftSingle,
};
inline constexpr int FieldTypeCount = ftSingle + 1;

enum TDataSetState : Byte {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening,
};

enum TDataEvent : Byte {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  dePropertyChange,
  deFieldListChange,
  deFocusControl,
  deParentScroll,
  deConnectChange,
  deReconcileError,
  deDisabledStateChange,
};

enum TGetMode : Byte { gmCurrent, gmNext, gmPrior };
enum TGetResult : Byte { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag : Byte { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TFieldKind : Byte { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
enum TBlobStreamMode : Byte { bmRead, bmWrite, bmReadWrite };
enum TDataAction : Byte { daFail, daAbort, daRetry };

enum TResyncModeElement : Byte { rmExact, rmCenter };
using TResyncMode = TSmallSet<TResyncModeElement>;

enum TLocateOption : Byte { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSmallSet<TLocateOption>;

// Field-definition attributes. Element 6 (faInvisible) is one past the framework's own and is
// never written to a form file.
enum TFieldAttribute : Byte { faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed, faInvisible };
using TFieldAttributes = TSmallSet<TFieldAttribute>;

// A record buffer: raw memory of the dataset's record size, laid out by the dataset class.
using TRecordBuffer = Byte*;

// The enumerations that fields and field definitions publish.
RTL_ENUMERATION(TFieldType, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
                ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc,
                ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary,
                ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference,
                ftDataSet, ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid,
                ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval,
                ftLongWord, ftShortint, ftByte, ftExtended, ftConnection, ftParams, ftStream,
                ftTimeStampOffset, ftObject, ftSingle)
RTL_ENUMERATION(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)
RTL_ENUMERATION(TFieldAttribute, faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed,
                faInvisible)

}  // namespace rtl
