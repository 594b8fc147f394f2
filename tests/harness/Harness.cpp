// The shared test harness: builds an engine, wires fakes and steps simulated time.
