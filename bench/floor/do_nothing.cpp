// Starts and ends: what launching any program linked like gunsim costs, the floor under its
// start-up figure.
int main() {
    return 0;
}
