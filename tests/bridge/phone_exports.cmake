# The phone library's dynamic symbols: every native the Java activity
# declares, JNI_OnLoad and SDL_main, the game itself, and nothing of the
# desktop program (its ObjCalls, its browser, its demonstration scene).
# Variables: NM, LIBRARY.
execute_process(COMMAND ${NM} -DC --defined-only ${LIBRARY} OUTPUT_VARIABLE defined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
execute_process(COMMAND ${NM} -D --undefined-only ${LIBRARY} OUTPUT_VARIABLE undefined)

set(natives onCreate SetPackageName GetChartBoostAppID GetChartBoostSign GetUnityAdsID GetAdmobAppID GetAdmobFS
            GetAdmobReward GetAdmobID GetRewardVideoEnabled GetInterstitialEnabled GetProductID SetProduct
            onPaymentSuccessJNI onPaymentFailJNI)
set(wanted JNI_OnLoad SDL_main)
foreach(native IN LISTS natives)
  list(APPEND wanted Java_com_verolith_pelmora_MainActivity_${native})
endforeach()
set(faults "")
foreach(symbol IN LISTS wanted)
  if(NOT defined MATCHES " T ${symbol}\n")
    list(APPEND faults "exports no ${symbol}")
  endif()
endforeach()
# The game, not only the bridge: start-up, the solver, the catalogue, the store, the screens.
foreach(part "GameApp::applicationDidFinishLaunching" "SolveBoard(" "PuzzleBase::getInstance()" "sqliteDB::Share()"
             "GameScene::createScene" "IntroScene::scene" "StoreScene::create" "ObjCalls::GetPaymentState()")
  string(FIND "${defined}" "${part}" at)
  if(at EQUAL -1)
    list(APPEND faults "holds no ${part}")
  endif()
endforeach()
foreach(part "createDemoScene" "isWebAddress")
  string(FIND "${defined}" "${part}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "holds the desktop's ${part}")
  endif()
endforeach()
if(undefined MATCHES "posix_spawn")
  list(APPEND faults "starts programs (the desktop's xdg-open)")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
